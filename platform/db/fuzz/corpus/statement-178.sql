SELECT * FROM (
select CODIGO, NOME from clientes where CIDADE = :cidade
)
/* Clausula WHERE */
WHERE Upper("NOME") LIKE :valor_pesquisa
/* Clausula ORDER BY */
ORDER BY "NOME"