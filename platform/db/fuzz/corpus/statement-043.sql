select CODIGO, NOME from clientes
  order by "NOME" DESC /* ORDER DESC */