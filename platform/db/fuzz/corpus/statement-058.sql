SELECT * FROM (
select CODIGO, NOME, CIDADE from clientes
)
/* Clausula WHERE */
/* Clausula ORDER BY */