SELECT * FROM (
select rowid as ROWID, CODIGO, NOME from clientes
)
/* Clausula WHERE */
WHERE Upper("NOME") LIKE :valor_pesquisa
/* Clausula ORDER BY */