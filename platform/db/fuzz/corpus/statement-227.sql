SELECT * FROM (
select CODIGO, NOME from salas where EMPRESA = :empresa
)
/* Clausula WHERE */
/* Clausula ORDER BY */