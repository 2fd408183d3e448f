SELECT * FROM (
select CODIGO, NOME, ATIVO from salas where EMPRESA = :empresa
)
/* Clausula WHERE */
/* Clausula ORDER BY */