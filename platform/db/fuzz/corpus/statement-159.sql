SELECT * FROM (
select '0' SEL, CODIGO, NOME, ATIVO from salas where EMPRESA = :empresa
)
/* Clausula WHERE */
/* Clausula ORDER BY */