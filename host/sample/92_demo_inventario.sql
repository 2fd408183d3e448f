-- Demo stock: Cordalis has three store-rooms (the old depot inactive), Pradomar one.
-- Balances on several dates around the demo base date 15/12/2026; the counted file
-- inventario-demo.txt belongs to store-room 1.
INSERT INTO tolva_mat.almoxarifado VALUES
  (1, 1, 'Câmara Fria Principal', 1),
  (2, 1, 'Expedição', 1),
  (3, 1, 'Depósito Antigo', 0),
  (4, 2, 'Câmara Pradomar', 1);

INSERT INTO tolva_mat.familia VALUES (1, 'Bovinos'), (2, 'Suínos'), (3, 'Embalagens');
INSERT INTO tolva_mat.grupo VALUES
  (10, 1, 'Cortes Dianteiros'), (11, 1, 'Cortes Traseiros'), (20, 2, 'Cortes Suínos'), (30, 3, 'Caixas');
INSERT INTO tolva_ven.linha VALUES (1, 'Resfriados'), (2, 'Congelados'), (3, 'Insumos');

INSERT INTO tolva_mat.material VALUES
  (1001, 'Acém', 1, 10, 'KG'),
  (1002, 'Paleta', 1, 10, 'KG'),
  (1003, 'Contrafilé', 1, 11, 'KG'),
  (1004, 'Picanha', 1, 11, 'KG'),
  (1005, 'Alcatra', 1, 11, 'KG'),
  (2001, 'Lombo Suíno', 2, 20, 'KG'),
  (2002, 'Costela Suína', 2, 20, 'KG'),
  (3001, 'Caixa de Papelão 20 kg', 3, 30, 'UN');

INSERT INTO tolva_ven.produto
  (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_linha, tipo_conservacao, principal) VALUES
  (101, '1001', 'Acém Resfriado', 1001, 1, 'R', 1),
  (102, '1002', 'Paleta Resfriada', 1002, 1, 'R', 1),
  (103, '1003', 'Contrafilé Resfriado', 1003, 1, 'R', 1),
  (104, '1004', 'Picanha Resfriada', 1004, 1, 'R', 1),
  (105, '1005', 'Alcatra Resfriada', 1005, 1, 'R', 1),
  (106, '2001', 'Lombo Suíno Congelado', 2001, 2, 'C', 1),
  (107, '2002', 'Costela Suína Congelada', 2002, 2, 'C', 1),
  (108, '3001', 'Caixa de Papelão 20 kg', 3001, 3, NULL, 1),
  (109, '1001C', 'Acém Congelado', 1001, 2, 'C', 0);

INSERT INTO tolva_mat.saldo_estoque VALUES
  (1, 1001, '2026-12-01 00:00:00', 1100, 10),
  (1, 1001, '2026-12-10 00:00:00', 1230, 11),
  (1, 1001, '2026-12-20 00:00:00', 9999, 99),
  (1, 1002, '2026-12-12 00:00:00', 700, 9),
  (1, 1003, '2026-12-05 00:00:00', 0, 0),
  (1, 1004, '2026-12-14 00:00:00', 310.4, 6),
  (1, 1005, '2026-12-11 00:00:00', -150, -2),
  (1, 2001, '2026-12-15 00:00:00', 880, 28),
  (1, 3001, '2026-12-02 00:00:00', 52.5, 210),
  (2, 1001, '2026-12-10 00:00:00', 400, 4),
  (2, 2001, '2026-12-10 00:00:00', 120, 4),
  (3, 1004, '2026-11-30 00:00:00', 50, 1),
  (4, 1002, '2026-12-09 00:00:00', 320, 4);

