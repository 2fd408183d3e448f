SELECT * FROM (
select CODIGO, NOME, CIDADE from clientes
)
/* Clausula WHERE */
WHERE Upper("CIDADE") < :valor_pesquisa
/* Clausula ORDER BY */
ORDER BY "NOME"