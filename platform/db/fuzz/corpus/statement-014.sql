SELECT * FROM (
select /*PRG#*/ agm.codigo_motorista "Código",
       fun.nome "Motorista",
       decode(fun.situacao,'D','INATIVO','ATIVO') "Situação"
  from tolva_fis.apuracao_gratificacao apuracao
  join tolva_fis.apuracao_gratificacaomotorista agm
    on agm.id_apuracao_gratificacao = apuracao.id_apuracao_gratificacao
  join tolva_rh.funcionario fun
    on fun.codigo_funcionario = agm.codigo_motorista
 where apuracao.data_inicial >= :data_inicial
   and apuracao.data_final <= :data_final
   and (nvl(:apuracao_gratificacao, 0) = 0 or apuracao.id_apuracao_gratificacao = :apuracao_gratificacao)
   and (nvl(:codigo_empresa, 0) = 0 or apuracao.codigo_empresa = :codigo_empresa)
 group by agm.codigo_motorista, fun.nome, fun.situacao
 order by fun.nome
)
/* Clausula WHERE */
WHERE Upper("Motorista") LIKE :valor_pesquisa
/* Clausula ORDER BY */