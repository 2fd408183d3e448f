 SELECT /*PRG#6197*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, 
        CF.CODIGO_NCM Classificacao_Fiscal 
   FROM Tolva_Fis.Classificacao_Fiscal CF, 
        TOLVA_VEN.PRODUTO P, 
        TOLVA_VEN.ITEM_SAIDA_PRODUTO NS 
  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal 
    AND P.Sequencial_Produto                = NS.Sequencial_Produto 
    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA 