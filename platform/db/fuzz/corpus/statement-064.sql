SELECT * FROM (
select CODIGO, NOME from clientes where CIDADE = :cidade
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "NOME"