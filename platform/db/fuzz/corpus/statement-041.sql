SELECT * FROM (
select '0' SEL, CODIGO, NOME, ATIVO from salas where EMPRESA = :empresa
)
/* Clausula WHERE */
WHERE Upper("NOME") LIKE :valor_pesquisa
 AND "ATIVO" = 1 
/* Clausula ORDER BY */