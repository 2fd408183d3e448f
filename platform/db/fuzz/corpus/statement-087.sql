SELECT * FROM (
select CODIGO, NOME, CIDADE from clientes
)
/* Clausula WHERE */
WHERE Upper("NOME") = :valor_pesquisa
/* Clausula ORDER BY */