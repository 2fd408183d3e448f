SELECT * FROM (
select CODIGO, NOME, CIDADE from clientes
)
/* Clausula WHERE */
WHERE "NOME" LIKE :valor_pesquisa
/* Clausula ORDER BY */