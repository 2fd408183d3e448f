select CODIGO, NOME from clientes
 order by "NOME" ASC /* ORDER ASC */