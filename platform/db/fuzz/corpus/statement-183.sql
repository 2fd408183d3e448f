SELECT * FROM (
select '0' SEL, CODIGO, NOME, ATIVO from salas where EMPRESA = :empresa
)
/* Clausula WHERE */
WHERE Upper("CODIGO") LIKE :valor_pesquisa
/* Clausula ORDER BY */