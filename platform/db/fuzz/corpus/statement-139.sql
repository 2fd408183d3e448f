SELECT * FROM (
select CODIGO, NOME from salas where NOME <> 'INATIVO' and EMPRESA = :empresa
)
/* Clausula WHERE */
WHERE Upper("NOME") LIKE :valor_pesquisa
/* Clausula ORDER BY */