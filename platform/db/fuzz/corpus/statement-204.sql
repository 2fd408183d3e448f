SELECT * FROM (
select CODIGO from clientes where CODIGO > 99
)
/* Clausula WHERE */
/* Clausula ORDER BY */