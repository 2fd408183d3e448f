SELECT /*PRG# 9178*/ X.*,
       SUM(X.DIFERENCA_PESO) OVER (PARTITION BY X.CODIGO_EMPRESA, X.CODIGO_ALMOXARIFADO, X.FAMILIA) DIFERENCA_PESO_FAMILIA,
       SUM(X.DIFERENCA_QUANTIDADE) OVER (PARTITION BY X.CODIGO_EMPRESA, X.CODIGO_ALMOXARIFADO, X.FAMILIA) DIFERENCA_QUANTIDADE_FAMILIA,
       SUM(X.DIFERENCA_PESO) OVER () DIFERENCA_PESO_TOTAL,
       SUM(X.DIFERENCA_QUANTIDADE) OVER () DIFERENCA_QUANTIDADE_TOTAL
  FROM (SELECT T.*,
               CASE WHEN T.PESO_ESTOQUE >= 0 THEN T.PESO_ESTOQUE - T.PESO_ARQUIVO ELSE T.PESO_ARQUIVO - ABS(T.PESO_ESTOQUE) END DIFERENCA_PESO,
               CASE WHEN T.QUANTIDADE_ESTOQUE >= 0 THEN T.QUANTIDADE_ESTOQUE - T.QUANTIDADE_ARQUIVO ELSE T.QUANTIDADE_ARQUIVO - ABS(T.QUANTIDADE_ESTOQUE) END DIFERENCA_QUANTIDADE
          FROM (SELECT U.CODIGO_ALMOXARIFADO, U.FAMILIA, U.GRUPO, U.CODIGO_MATERIAL, U.CODIGO_EMPRESA,
                       U.RAZAO_SOCIAL, U.NOME_ALMOXARIFADO, U.SEQUENCIAL_PRODUTO, U.CODIGO_PRODUTO,
                       U.DESCRICAO_PRODUTO,
                       SUM(U.PESO_ESTOQUE) PESO_ESTOQUE, SUM(U.QUANTIDADE_ESTOQUE) QUANTIDADE_ESTOQUE,
                       SUM(U.PESO_ARQUIVO) PESO_ARQUIVO, SUM(U.QUANTIDADE_ARQUIVO) QUANTIDADE_ARQUIVO
                  FROM (SELECT A.CODIGO_ALMOXARIFADO, F.NOME FAMILIA, G.NOME GRUPO, S.CODIGO_MATERIAL,
                               E.CODIGO_EMPRESA, E.CODIGO_EMPRESA || '-' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
                               A.CODIGO_ALMOXARIFADO || '-' || A.NOME NOME_ALMOXARIFADO,
                               P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,
                               S.DATA_SALDO DATA,
                               S.QUANTIDADE_ATUAL PESO_ESTOQUE, S.QUANTIDADE_ATUAL2 QUANTIDADE_ESTOQUE,
                               0 PESO_ARQUIVO, 0 QUANTIDADE_ARQUIVO
                          FROM (SELECT S1.CODIGO_ALMOXARIFADO, S1.CODIGO_MATERIAL, MAX(S1.DATA_SALDO) DATA_SALDO
                                  FROM TOLVA_MAT.SALDO_ESTOQUE S1, TOLVA_MAT.MATERIAL M1, TOLVA_MAT.ALMOXARIFADO A1,
                                       TOLVA_FIS.EMPRESA E1, TOLVA_VEN.PRODUTO P1, TOLVA_VEN.LINHA L1, TOLVA_MAT.GRUPO G1
                                 WHERE M1.CODIGO_MATERIAL     = S1.CODIGO_MATERIAL
                                   AND A1.CODIGO_ALMOXARIFADO = S1.CODIGO_ALMOXARIFADO
                                   AND E1.CODIGO_EMPRESA      = A1.CODIGO_EMPRESA
                                   AND P1.CODIGO_MATERIAL     = M1.CODIGO_MATERIAL
                                   AND P1.PRINCIPAL           = 1
                                   AND L1.CODIGO_LINHA        = P1.CODIGO_LINHA
                                   AND G1.CODIGO_FAMILIA      = M1.CODIGO_FAMILIA
                                   AND G1.CODIGO_GRUPO        = M1.CODIGO_GRUPO
                                   AND S1.DATA_SALDO         <= :data_base
                                   AND A1.CODIGO_ALMOXARIFADO = :codigo_almoxarifado
                                   AND E1.CODIGO_EMPRESA      = decode(:codigo_empresa, 0, E1.CODIGO_EMPRESA, :codigo_empresa)
                                   AND G1.CODIGO_FAMILIA      = decode(:codigo_familia, 0, G1.CODIGO_FAMILIA, :codigo_familia)
                                   AND G1.CODIGO_GRUPO        = decode(:codigo_grupo, 0, G1.CODIGO_GRUPO, :codigo_grupo)
                                 GROUP BY S1.CODIGO_ALMOXARIFADO, S1.CODIGO_MATERIAL, E1.CODIGO_EMPRESA, A1.NOME,
                                          L1.DESCRICAO, M1.UNIDADE, P1.SEQUENCIAL_PRODUTO, P1.TIPO_CONSERVACAO,
                                          G1.NOME, G1.CODIGO_FAMILIA) ULT,
                               TOLVA_MAT.SALDO_ESTOQUE S, TOLVA_MAT.MATERIAL M, TOLVA_MAT.ALMOXARIFADO A,
                               TOLVA_FIS.EMPRESA E, TOLVA_VEN.PRODUTO P, TOLVA_MAT.GRUPO G, TOLVA_MAT.FAMILIA F
                         WHERE S.CODIGO_ALMOXARIFADO = ULT.CODIGO_ALMOXARIFADO
                           AND S.CODIGO_MATERIAL     = ULT.CODIGO_MATERIAL
                           AND S.DATA_SALDO          = ULT.DATA_SALDO
                           AND M.CODIGO_MATERIAL     = S.CODIGO_MATERIAL
                           AND A.CODIGO_ALMOXARIFADO = S.CODIGO_ALMOXARIFADO
                           AND E.CODIGO_EMPRESA      = A.CODIGO_EMPRESA
                           AND P.CODIGO_MATERIAL     = M.CODIGO_MATERIAL
                           AND P.PRINCIPAL           = 1
                           AND G.CODIGO_FAMILIA      = M.CODIGO_FAMILIA
                           AND G.CODIGO_GRUPO        = M.CODIGO_GRUPO
                           AND F.CODIGO_FAMILIA      = G.CODIGO_FAMILIA
                           AND NOT (S.QUANTIDADE_ATUAL = 0 AND S.QUANTIDADE_ATUAL2 = 0)
                        UNION ALL
                        SELECT A.CODIGO_ALMOXARIFADO, F.NOME FAMILIA, G.NOME GRUPO, M.CODIGO_MATERIAL,
                               E.CODIGO_EMPRESA, E.CODIGO_EMPRESA || '-' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
                               A.CODIGO_ALMOXARIFADO || '-' || A.NOME NOME_ALMOXARIFADO,
                               P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,
                               trunc(T.DATA) DATA,
                               0 PESO_ESTOQUE, 0 QUANTIDADE_ESTOQUE,
                               T.PESO PESO_ARQUIVO, T.QUANTIDADE QUANTIDADE_ARQUIVO
                          FROM TOLVA_VEN.TEMP_INVENTARIO T, TOLVA_VEN.PRODUTO P, TOLVA_MAT.MATERIAL M,
                               TOLVA_MAT.GRUPO G, TOLVA_MAT.FAMILIA F, TOLVA_MAT.ALMOXARIFADO A, TOLVA_FIS.EMPRESA E
                         WHERE P.CODIGO_PRODUTO      = T.CODIGO_PRODUTO
                           AND M.CODIGO_MATERIAL     = P.CODIGO_MATERIAL
                           AND G.CODIGO_FAMILIA      = M.CODIGO_FAMILIA
                           AND G.CODIGO_GRUPO        = M.CODIGO_GRUPO
                           AND F.CODIGO_FAMILIA      = G.CODIGO_FAMILIA
                           AND A.CODIGO_ALMOXARIFADO = :codigo_almoxarifado
                           AND E.CODIGO_EMPRESA      = :codigo_empresa
                           AND G.CODIGO_FAMILIA      = decode(:codigo_familia, 0, G.CODIGO_FAMILIA, :codigo_familia)
                           AND G.CODIGO_GRUPO        = decode(:codigo_grupo, 0, G.CODIGO_GRUPO, :codigo_grupo)) U
                 GROUP BY U.CODIGO_ALMOXARIFADO, U.FAMILIA, U.GRUPO, U.CODIGO_MATERIAL, U.CODIGO_EMPRESA,
                          U.RAZAO_SOCIAL, U.NOME_ALMOXARIFADO, U.SEQUENCIAL_PRODUTO, U.CODIGO_PRODUTO,
                          U.DESCRICAO_PRODUTO) T) X
 ORDER BY X.CODIGO_EMPRESA, X.CODIGO_ALMOXARIFADO, X.FAMILIA, X.GRUPO, X.DESCRICAO_PRODUTO