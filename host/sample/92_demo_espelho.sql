-- Demo invoices for the five invoice-mirror layouts: Cordalis (company 1), Pradomar (2),
-- Ravessa (3, and its cleaning-products branch 6), Tesqui (4) and Lumbrid (5).
UPDATE tolva_fis.empresa SET ramo_atividade = 'FRIGORIFICO', endereco = 'ROD. BR-153 KM 12', cidade = 'ARACATUBA', uf = 'SP',
       cnpj = '12.345.678/0001-90', inscricao_estadual = '177.045.332.110' WHERE codigo_empresa = 1;
UPDATE tolva_fis.empresa SET ramo_atividade = 'FRIGORIFICO', endereco = 'AV. DAS INDUSTRIAS 900', cidade = 'CAMPO GRANDE', uf = 'MS',
       cnpj = '23.456.789/0001-01', inscricao_estadual = '28.330.114-5' WHERE codigo_empresa = 2;
UPDATE tolva_fis.empresa SET ramo_atividade = 'FRIGORIFICO', endereco = 'RUA DO MATADOURO 45', cidade = 'BARRETOS', uf = 'SP',
       cnpj = '34.567.890/0001-12', inscricao_estadual = '209.118.440.117' WHERE codigo_empresa = 3;
INSERT INTO tolva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, ramo_atividade, endereco, cidade, uf, cnpj, inscricao_estadual) VALUES
  (4, 'Tesqui Alimentos Ltda', 'Tesqui', 'FRIGORIFICO', 'ESTRADA VELHA 1200', 'LONDRINA', 'PR', '45.678.901/0001-23', '90.114.552-01'),
  (5, 'Lumbrid Frigorifico S.A.', 'Lumbrid', 'FRIGORIFICO', 'AV. BRASIL 3300', 'GOIANIA', 'GO', '56.789.012/0001-34', '10.442.781-9'),
  (6, 'Ravessa Higiene e Limpeza Ltda', 'Ravessa Higiene', 'SOAP', 'RUA DO SEBO 77', 'BARRETOS', 'SP', '34.567.890/0002-01', '209.118.440.220');

INSERT INTO tolva.config_tolva VALUES (7, 'METODO_C');

INSERT INTO tolva_ven.parametro_venda VALUES
  (1, 0, 0, 0, 0),
  (2, 1, 0, 0, 0),
  (3, 1, 0, 1, 0),
  (4, 0, 0, 0, 0),
  (5, 0, 0, 0, 0),
  (6, 1, 10, 0, 1);

INSERT INTO tolva_fis.classificacao_fiscal VALUES
  (1, '01', '02013000'), (2, '02', '02062200'), (3, '03', '02109900'), (4, '04', '34011190');

-- Products 1 to 45: cuts, offal and soap, with a fiscal price in table 7 for the first 13.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45)
INSERT INTO tolva_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal, codigo_unidade_medida)
SELECT i, 1000 + i * 7,
       CASE i % 9 WHEN 0 THEN 'CONTRA FILE RESFRIADO' WHEN 1 THEN 'PICANHA BOVINA RESFRIADA' WHEN 2 THEN 'ALCATRA COMPLETA'
                  WHEN 3 THEN 'COXAO MOLE BOVINO CONGELADO' WHEN 4 THEN 'FIGADO BOVINO CONGELADO' WHEN 5 THEN 'COSTELA JANELA'
                  WHEN 6 THEN 'MUSCULO DIANTEIRO EM PECAS ACONDICIONADO A VACUO' WHEN 7 THEN 'SEBO INDUSTRIAL' ELSE 'LINGUA BOVINA' END
       || ' ' || i,
       CASE WHEN i % 9 = 7 THEN 4 WHEN i % 9 IN (4, 8) THEN 2 ELSE 1 END,
       CASE WHEN i % 9 = 7 THEN 'UN' ELSE 'KG' END
  FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 13)
INSERT INTO tolva_ven.item_preco SELECT i, 7, 50 + i FROM n;
INSERT INTO tolva_ven.item_preco VALUES (14, 7, 1.00);

INSERT INTO tolva_rh.funcionario (codigo_funcionario, nome) VALUES
  (9001, 'JOAO BATISTA DE SOUZA'), (9002, 'MARIA APARECIDA LIMA');
INSERT INTO tolva_ven.romaneio VALUES (501, 9001), (502, 9002), (503, NULL);

INSERT INTO tolva_ven.cliente VALUES
  (10, 'JOSE CARLOS PEREIRA', 'F', '12345678901', 'RUA DAS ACACIAS 15', 'CENTRO', '16010-000', 'ARACATUBA', '(18) 3621-0000', 'SP', 'ISENTO', NULL, NULL),
  (11, 'SUPERMERCADO BOA VISTA LTDA', 'J', '11222333000144', 'AV. PAULISTA 1000', 'BELA VISTA', '01310-100', 'SAO PAULO', '(11) 3000-1000', 'SP', '110.042.490.114', NULL, NULL),
  (12, 'ACOUGUE DO POVO LTDA', 'J', '44555666000177', 'RUA 14 DE JULHO 200', 'CENTRO', '79002-000', 'CAMPO GRANDE', '(67) 3321-1212', 'MS', '28.123.456-7', NULL, NULL),
  (13, 'ATACADAO AMAZONIA LTDA', 'J', '77888999000100', 'AV. DJALMA BATISTA 500', 'CHAPADA', '69050-010', 'MANAUS', '(92) 3232-0000', 'AM', '04.112.233-4', '200100300', '2027-12-31 00:00:00'),
  (14, 'MEAT IMPORT TRADING CO', 'E', NULL, '12 HARBOUR ROAD', 'WAN CHAI', '00000-000', 'HONG KONG', '+852 2000 0000', 'EX', NULL, '200100400', '2025-01-31 00:00:00'),
  (15, 'ANTONIO MARCOS DA SILVA', 'F', '98765432100', 'RUA GOIAS 88', 'SETOR OESTE', '74110-000', 'GOIANIA', '(62) 3223-4455', 'GO', 'ISENTO', NULL, NULL),
  (16, 'DISTRIBUIDORA PARANA LTDA', 'J', '22333444000155', 'RUA XV DE NOVEMBRO 300', 'CENTRO', '80020-310', 'CURITIBA', '(41) 3322-0000', 'PR', '90.223.344-55', NULL, NULL);

INSERT INTO tolva_ven.transportadora VALUES
  (20, 'TRANSPORTES RODOFRIO LTDA', '33444555000166', 'ROD. ANHANGUERA KM 100', 'CAMPINAS', 'SP', '244.556.778.119'),
  (21, 'O PROPRIO DESTINATARIO', '.', NULL, NULL, NULL, '0');

-- Cordalis: a person with 18 body lines and freight (one blank line, then the freight
-- clause) and a company service invoice with 19 body lines.
INSERT INTO tolva_ven.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, codigo_transportadora, origem,
  data_emissao, data_saida, codigo_natureza_operacao, descricao_natureza_operacao, desconto_promocional, desconto_concedido,
  observacoes_corpo, frete, base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, total_produtos,
  despesas_acessorias, valor_total_ipi, valor_total, tipo_frete, placa_veiculo, quantidade_volumes, especie_volumes, marca,
  peso_bruto, peso_liquido, dados_pedido, sequencial_romaneio, datas_vencimento, representante_fantasia, ordem_carregamento)
VALUES
  (1001, 5101, 1, 10, 20, 'A', '2026-12-14 00:00:00', '2026-12-15 00:00:00', '5.101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 0, 0,
   'Mercadoria conferida na expedição.', 150, 4210.5, 505.26, 0, 0, 4210.5, 0, 0, 4360.5, 1, 'ABC-1234', 14, 'CAIXAS', 'CORDALIS',
   1325.4, 1210.25, '4471 / 4472', 501, '14/01/2027 28/01/2027', 'REPRES. NORTE', 1),
  (1002, 5102, 1, 11, 20, 'S', '2026-12-15 00:00:00', '2026-12-15 00:00:00', '5.933', 'PRESTACAO DE SERVICO DE DESOSSA', 5, 0,
   'Serviço de desossa e embalagem a vácuo de carcaças do cliente, conforme ordem de serviço 8812, com retirada na unidade de Araçatuba. Peso conferido na balança rodoviária na saída do caminhão, com o termo de recebimento assinado pelo motorista do cliente e pelo conferente da expedição, em duas vias de igual teor.',
   0, 0, 0, 0, 0, 2875, 0, 0, 2731.25, 2, 'XYZ-9876', 0, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 13)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida_faturam)
SELECT 100000 + i, 1001, i, 1, i, CASE WHEN i = 5 THEN 0 ELSE i END, 80 + i * 1.25, 30 + i, round((80 + i * 1.25) * (30 + i), 2), 12, '000',
       CASE WHEN i % 4 = 0 THEN 'CX' ELSE NULL END
  FROM n;
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, descricao, observacao_corpo, desconto_suframa)
VALUES (100014, 1001, 14, 2, NULL, 'ABATIMENTO COMERCIAL CONCEDIDO NA NEGOCIACAO', 12.34);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria)
SELECT 100100 + i, 1002, i, 1, 15 + i, 1, 0, 150 + i * 5, 150 + i * 5, 0, '041' FROM n;
INSERT INTO tolva_ven.observacao_nota VALUES
  (1001, 1, 'C', 'Produto de origem animal inspecionado pelo SIF 1234.'),
  (1001, 2, 'C', 'Manter resfriado entre 0 e 7 graus.' || char(13) || char(10) || 'Transporte em veículo isotérmico.'),
  (1001, 3, 'C', 'Pedido do cliente 99812.');
INSERT INTO tolva_fis.resumo_icms_nota VALUES
  (1001, '5.101', 3800.5, 456.06, 'VENDA ESTADUAL', 12),
  (1001, '5.102', 410, 49.2, 'REVENDA', 12);
INSERT INTO tolva_ven.frete_nota VALUES (1001, 1, 150, 12);

-- Pradomar: a product row without a product code (a discount), a two-line invoice text
-- and freight printed in the totals.
INSERT INTO tolva_ven.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, codigo_transportadora, origem,
  data_emissao, data_saida, codigo_natureza_operacao, descricao_natureza_operacao, observacoes_corpo, frete, base_icms,
  imposto_icms, total_produtos, valor_total, tipo_frete, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto,
  peso_liquido, dados_pedido, sequencial_romaneio, datas_vencimento, representante_fantasia)
VALUES
  (2001, 7301, 2, 12, 20, 'A', '2026-12-16 00:00:00', '2026-12-16 00:00:00', '5.101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO',
   'Entrega no período da manhã.' || char(13) || char(10) || 'Receber somente com nota conferida.', 80, 1890, 226.8, 1890, 1960, 1,
   'MSX-2020', 6, 'CAIXAS', 'PRADOMAR', 512.3, 498.7, '5521', 502, '30/12/2026', 'REPRES. CENTRO-OESTE');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria)
SELECT 200000 + i, 2001, i, 1, i * 2, i, 80 + i, 3.5 + i, round((80 + i) * (3.5 + i), 2), 12, '000' FROM n;
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, descricao, quantidade, total_item)
VALUES (200007, 2001, 7, 2, 'DESCONTO COMERCIAL', 0, -10);
INSERT INTO tolva_ven.observacao_nota VALUES (2001, 1, 'C', 'Cliente com entrega agendada.');
INSERT INTO tolva_fis.resumo_icms_nota VALUES (2001, '5.101', 1890, 226.8, 'VENDA ESTADUAL', 12);
INSERT INTO tolva_ven.frete_nota VALUES (2001, 1, 80, 12);

-- Tesqui: twenty items on its 100-line form.
INSERT INTO tolva_ven.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, codigo_transportadora, origem,
  data_emissao, data_saida, codigo_natureza_operacao, descricao_natureza_operacao, observacoes_corpo, frete, base_icms, imposto_icms,
  total_produtos, valor_total, tipo_frete, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido,
  dados_pedido, sequencial_romaneio, datas_vencimento, representante_fantasia)
VALUES
  (4001, 880, 4, 16, 20, 'A', '2026-12-16 00:00:00', '2026-12-17 00:00:00', '5.101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO',
   'Descarga por conta do destinatário.', 0, 5230.4, 627.65, 5230.4, 5230.4, 2, 'PRT-4455', 20, 'CAIXAS', 'TESQUI',
   1720, 1650.8, '7001', 502, '15/01/2027', 'REPRES. SUL');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria)
SELECT 400000 + i, 4001, i, 1, i, 1 + i % 3, 75 + i, 3 + i * 0.5, round((75 + i) * (3 + i * 0.5), 2), 12, '000' FROM n;
INSERT INTO tolva_fis.resumo_icms_nota VALUES (4001, '5.101', 5230.4, 627.65, 'VENDA ESTADUAL', 12);

-- Lumbrid: 20, 21 and 40 item rows; a free-zone customer, a customer abroad and a person.
INSERT INTO tolva_ven.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, codigo_transportadora, origem,
  data_emissao, data_saida, codigo_natureza_operacao, descricao_natureza_operacao, base_icms, imposto_icms, total_produtos,
  despesas_acessorias, valor_total_ipi, valor_total, tipo_frete, placa_veiculo, quantidade_volumes, especie_volumes, marca,
  peso_bruto, peso_liquido, sequencial_romaneio, ordem_carregamento)
VALUES
  (5001, 31020, 5, 13, 21, 'A', '2026-12-10 00:00:00', '2026-12-11 00:00:00', '6109', 'VENDA PARA ZONA FRANCA DE MANAUS', 0, 0, 6100, 0, 0, 6100, 2,
   'GOY-1020', 20, 'CAIXAS', 'LUMBRID', 1100, 1050.5, 503, 1),
  (5002, 31021, 5, 14, 20, 'A', '2026-12-11 00:00:00', '2026-12-12 00:00:00', '7101', 'VENDA DE PRODUCAO PARA O EXTERIOR', 0, 0, 6616.5, 25, 0, 6641.5, 1,
   'GOY-1021', 21, 'CAIXAS', 'LUMBRID', 1260.75, 1180.4, 503, 2),
  (5003, 31022, 5, 15, 20, 'A', '2026-12-12 00:00:00', '2026-12-12 00:00:00', '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 11430, 1371.6, 11430, 0, 0,
   11430, 1, 'GOY-1022', 40, 'CAIXAS', 'LUMBRID', 2300, 2210.9, 503, 1);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria)
SELECT 500000 + i, 5001, i, 1, i, i, 50 + i, 5, 5 * (50 + i) + 7.5 * i, 12, '040' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 21)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria)
SELECT 500100 + i, 5002, i, 1, i + 3, 2, 55 + i, 5.5, round(5.5 * (55 + i), 2), 0, '041' FROM n;
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, descricao, total_item)
VALUES (500201, 5003, 1, 3, 'CARGA 1 DO ROMANEIO 503 - DOCA 4', 0);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 38)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria)
SELECT 500201 + i, 5003, i + 1, 1, i, 1, 55 + i, 5, 5 * (55 + i), 12, '000' FROM n;
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, observacao_corpo, desconto_suframa, total_item)
VALUES (500240, 5003, 40, 2, 'Produto sujeito a inspeção' || char(13) || char(10) || 'do SIF 4321.', 0, 0);

-- Ravessa: nine items with a promotional discount, an empty kind of volumes and the ICMS
-- summary corrected for freight (company 3); an invoice of the cleaning-products branch
-- with the legal texts of its line of business; and, printed with the branch as the
-- current company, an interstate invoice with IPI and freight with retained ICMS.
INSERT INTO tolva_ven.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, codigo_transportadora, origem,
  data_emissao, data_saida, codigo_natureza_operacao, descricao_natureza_operacao, desconto_promocional, observacoes_corpo,
  observacoes, frete, base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, total_produtos,
  despesas_acessorias, valor_total_ipi, valor_total, tipo_frete, placa_veiculo, quantidade_volumes, especie_volumes, marca,
  peso_bruto, peso_liquido, dados_pedido, sequencial_romaneio, datas_vencimento, representante_fantasia, selo_fiscal, destaca_icms,
  categoria_serosa, calcula_icms_sobre_frete)
VALUES
  (3001, 61001, 3, 11, 20, 'A', '2026-12-16 00:00:00', '2026-12-16 00:00:00', '5.101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 3,
   'Mercadoria entregue conforme pedido.', 'CONFERIR LACRE 778812', 120, 2980, 357.6, 350, 42, 2980, 0, 0, 3010.6, 1,
   'RVS-3001', 9, '  ', 'RAVESSA', 910, 890.5, '8101', 501, '10/01/2027', 'REPRES. INTERIOR', 'SF-00012345', 1, 0, 1),
  (3002, 61002, 6, 11, 20, 'S', '2026-12-16 00:00:00', '2026-12-16 00:00:00', '5.405', 'VENDA DE MERCADORIA COM ST', 0, NULL, NULL, 0, 800, 96, 640,
   76.8, 800, 0, 0, 876.8, 1, 'RVS-3002', 10, 'FARDOS', 'RAVESSA', 210, 200, NULL, NULL, NULL, NULL, NULL, 1, 0, 0),
  (6001, 62001, 6, 16, 20, 'A', '2026-12-17 00:00:00', '2026-12-17 00:00:00', '6.101', 'VENDA INTERESTADUAL', 0, 'Produto de limpeza.', NULL, 200,
   1500, 180, 0, 0, 1500, 0, 75, 1775, 1, 'RVS-6001', 30, 'FARDOS', 'RAVESSA', 640, 600, '9901', 502, '20/01/2027',
   'REPRES. SUL', NULL, 1, 0, 0);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria)
SELECT 300000 + i, 3001, i, 1, i, i, 90 + i, 3.5, round(3.5 * (90 + i), 2), 12, '000' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, codigo_situacao_tributaria)
SELECT 300100 + i, 3002, i, 1, 7 + 9 * (i - 1), 5 * i, 100, 4 * i, 400, 12, '010' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3)
INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, sequencial_produto, quantidade,
  peso_liquido, valor_unitario, total_item, aliquota_icms, aliquota_ipi, valor_ipi, codigo_situacao_tributaria)
SELECT 600000 + i, 6001, i, 1, 7 + 9 * (i - 1), 10 * i, 200, 2.5 * i, 500, 12, 5, 25, '000' FROM n;
INSERT INTO tolva_ven.observacao_nota VALUES (3001, 1, 'C', 'Pagamento por boleto bancário.');
INSERT INTO tolva_fis.resumo_icms_nota VALUES
  (3001, '5.101', 2980, 357.6, 'VENDA ESTADUAL', 12),
  (3002, '5.405', 800, 96, 'VENDA COM ST', 12),
  (6001, '6.101', 1500, 180, 'VENDA INTERESTADUAL', 12);
INSERT INTO tolva_ven.frete_nota VALUES (3001, 1, 120, 12), (6001, 1, 200, 12);
