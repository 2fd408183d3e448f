SELECT * FROM (
select CODIGO, NOME, EMPRESA from salas where EMPRESA = :empresa
)
/* Clausula WHERE */
/* Clausula ORDER BY */