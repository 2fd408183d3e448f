select apuracao.id_apuracao_gratificacao "ID" 
   ,    to_char(data_inicial,'dd/mm/yyyy')||' à '||to_char(data_final,'dd/mm/yyyy') periodo
  from tolva_fis.apuracao_gratificacao apuracao 
  left join tolva_rh.funcionario fun 
       on apuracao.codigo_motorista = fun.codigo_funcionario 
  where apuracao.data_inicial >= :data_inicial
    and  apuracao.data_final  <= :data_final 
   and exists(select 1 
                from tolva_fis.apuracao_gratificacaomotorista ag 
               where ag.id_apuracao_gratificacao = apuracao.id_apuracao_gratificacao 
              ) 
   and apuracao.codigo_empresa           = :codigo_empresa 
   and apuracao.id_apuracao_gratificacao = :apuracao_gratificacao 