insert into tolva_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
     select codigo_empresa, data, chave, especie, documento, descricao_erro
       from tolva_fis.contabilizacao_pendente
      where codigo_empresa = TOLVA.PKG_TOLVA.GET_EMPRESA