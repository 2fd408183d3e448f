SELECT * FROM (
SELECT /*PRG# 9178*/ codigo_almoxarifado "Código", nome "Nome", ativo FROM tolva_mat.almoxarifado WHERE codigo_empresa = :codigo_empresa
)
/* Clausula WHERE */
/* Clausula ORDER BY */