SELECT * FROM (
select apuracao.id_apuracao_gratificacao "ID",
       substr(to_char(apuracao.data_inicial,'dd/mm/yyyy'),1,15) "Data Inicial",
       substr(to_char(apuracao.data_final,'dd/mm/yyyy'),1,15) "Data Final",
       apuracao.codigo_motorista "Motorista",
       decode(nvl(apuracao.codigo_motorista,0),0,'<Todos>',fun.nome) "Nome"
  from tolva_fis.apuracao_gratificacao apuracao
  left join tolva_rh.funcionario fun
    on apuracao.codigo_motorista = fun.codigo_funcionario
 where apuracao.data_inicial >= :data_inicial
   and apuracao.data_final <= :data_final
   and exists(select 1
                from tolva_fis.apuracao_gratificacaomotorista ag
               where ag.id_apuracao_gratificacao = apuracao.id_apuracao_gratificacao)
   and apuracao.codigo_empresa = :codigo_empresa
 order by apuracao.data_inicial desc
)
/* Clausula WHERE */
/* Clausula ORDER BY */