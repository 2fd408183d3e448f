SELECT * FROM (
select CODIGO, NOME from salas where NOME <> 'INATIVO' and EMPRESA = :empresa
)
/* Clausula WHERE */
/* Clausula ORDER BY */