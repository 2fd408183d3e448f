SELECT * FROM (
select rowid as ROWID, CODIGO, NOME from clientes
)
/* Clausula WHERE */
/* Clausula ORDER BY */