-- Demo data: three companies (the third has no logo; logos are added by the host),
-- the permissions of the demo user and a few documents with failed accounting.
INSERT INTO tolva_fis.empresa (codigo_empresa, razao_social, nome_fantasia) VALUES
  (1, 'Frigorífico Cordalis Ltda', 'Cordalis'),
  (2, 'Pradomar Alimentos S.A.', 'Pradomar'),
  (3, 'Ravessa Carnes e Derivados Ltda', 'Ravessa');

INSERT INTO tolva.usuario_empresa VALUES ('TOLVA', 1), ('TOLVA', 2), ('TOLVA', 3);

INSERT INTO tolva_fis.contabilizacao_pendente VALUES
  (1, '2026-12-15 00:00:00', 100231, 'NF', '000123', 'Conta contábil não encontrada para o CFOP 5101 da nota fiscal de saída.'),
  (1, '2026-12-16 00:00:00', 100245, 'CTE', '004410', 'Centro de custo inativo para o evento de frete.'),
  (2, '2026-12-16 00:00:00', 200010, 'NF', '000088', 'Histórico padrão não cadastrado.');
