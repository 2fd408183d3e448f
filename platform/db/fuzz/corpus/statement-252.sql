select /*PRG#*/ f.codigo_funcionario, f.nome 
 from tolva_rh.funcionario f
where f.codigo_funcionario = :codigo_funcionario
and exists(select 1 
               from tolva_fis.apuracao_gratificacaomotorista ag 
               where ag.codigo_motorista = f.codigo_funcionario 
                 and ag.id_apuracao_gratificacao = :apuracao_gratificacao 
             )