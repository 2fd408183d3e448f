select /*PRG#*/ f.codigo_funcionario, f.nome 
 from tolva_rh.funcionario f
where f.codigo_funcionario = :codigo_funcionario