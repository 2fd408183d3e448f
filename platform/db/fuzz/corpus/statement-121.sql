SELECT * FROM (
SELECT /*PRG# 9178*/ codigo_almoxarifado "Código", nome "Nome", ativo FROM tolva_mat.almoxarifado WHERE codigo_empresa = :codigo_empresa
)
/* Clausula WHERE */
WHERE Upper("Nome") LIKE :valor_pesquisa
 AND "ativo" = 1 
/* Clausula ORDER BY */