SELECT * FROM (
select CODIGO, NOME, EMPRESA from salas where EMPRESA = :empresa
)
/* Clausula WHERE */
WHERE Upper("NOME") LIKE :valor_pesquisa
/* Clausula ORDER BY */