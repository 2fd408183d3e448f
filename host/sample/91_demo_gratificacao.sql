-- Demo data of the gratification report, period November 2026:
-- settlement 10 (Cordalis): João with a CT-e carried by two vehicles (the tractor unit,
--   TIPO_RODADO '03', is the one reported), Marcos with two plates between João and Pedro,
--   Pedro with one line;
-- settlement 11 (Cordalis) runs into December, so a November report leaves it out;
-- settlement 12 (Cordalis, first half of November): João again, Luiz with two plates closing it;
-- settlement 13 (Ravessa, a company without a logo): Carlos, a dismissed driver;
-- settlement 14 (Pradomar): Marcos again.
INSERT INTO tolva_fin.cidade VALUES
  (1, 'Campo Grande', 'MS'),
  (2, 'São Paulo', 'SP'),
  (3, 'Presidente Prudente e Região Metropolitana', 'SP'),
  (4, 'Cuiabá', 'MT'),
  (5, 'Rondonópolis', 'MT');

INSERT INTO tolva_ven.entidade VALUES
  (1, 7001, 'Fazenda Boa Esperança Agropecuária'),
  (2, 7002, 'Transbordo Central Logística'),
  (3, 7003, 'Supermercados Paulistão S.A.'),
  (4, 7004, 'Entreposto Frio Norte Ltda'),
  (5, 7005, 'Exportadora Atlântico Carnes'),
  (6, 7006, 'Frigorífico Cordalis Ltda'),
  (11, 8501, 'João Batista Ferreira'),
  (12, 8502, 'Marcos Antônio Lima'),
  (13, 8503, 'Pedro Henrique Souza'),
  (14, 8504, 'Carlos Eduardo Ramos'),
  (15, 8505, 'Luiz Fernando Alves');

INSERT INTO tolva_rh.funcionario VALUES
  (501, 'João Batista Ferreira', 11, 'A', '04512378901', '2028-03-15 00:00:00'),
  (502, 'Marcos Antônio Lima',   12, 'A', '03398712044', '2027-08-02 00:00:00'),
  (503, 'Pedro Henrique Souza',  13, 'A', '05120398877', '2029-01-20 00:00:00'),
  (504, 'Carlos Eduardo Ramos',  14, 'D', '02277365410', '2026-12-31 00:00:00'),
  (505, 'Luiz Fernando Alves',   15, 'A', '06633218790', '2030-06-10 00:00:00'),
  (506, 'Renato Dias Prado',     NULL, 'A', NULL, NULL);

INSERT INTO tolva_fis.categoria_meta VALUES
  (1, 'Carreta LS'),
  (2, 'Bitrem'),
  (3, 'Truck');

INSERT INTO tolva_fro.equipamento VALUES
  (101, 'Cavalo Scania R450',       'QAB1A23', '03', 1),
  (102, 'Semirreboque Frigorífico', 'QAB2B34', '05', 1),
  (103, 'Cavalo Volvo FH 540',      'RCD3C45', '03', 2),
  (104, 'Truck VW 24.280',          'RCD4D56', '02', 3),
  (105, 'Cavalo DAF XF 480',        'SEF5E67', '03', 1),
  (106, 'Cavalo Scania R500',       'SEF6F78', '03', 1),
  (107, 'Truck Mercedes Atego',     'RCD7G89', '02', 3);

INSERT INTO tolva_fis.cte_viagem VALUES
  (1,  '2026-11-03 00:00:00', '2026-11-05 18:40:00', 101),
  (2,  '2026-11-09 00:00:00', '2026-11-11 07:15:00', 101),
  (3,  '2026-11-04 00:00:00', '2026-11-06 20:05:00', 105),
  (4,  '2026-11-12 00:00:00', '2026-11-13 11:30:00', 105),
  (5,  '2026-11-20 00:00:00', '2026-11-22 16:00:00', 106),
  (6,  '2026-11-17 00:00:00', '2026-11-19 09:45:00', 103),
  (7,  '2026-12-02 00:00:00', '2026-12-04 10:00:00', 103),
  (8,  '2026-11-06 00:00:00', '2026-11-08 14:20:00', 101),
  (9,  '2026-11-05 00:00:00', '2026-11-05 22:10:00', 104),
  (10, '2026-11-10 00:00:00', '2026-11-11 08:00:00', 107),
  (11, '2026-11-18 00:00:00', '2026-11-21 13:00:00', 103),
  (12, '2026-11-24 00:00:00', '2026-11-26 17:30:00', 106);

INSERT INTO tolva_fis.cte VALUES
  (1,  1, 45101, '2026-11-03 00:00:00', '2026-11-03 00:00:00', '2026-11-03 00:00:00', 'Carne bovina resfriada', 0, 1, NULL, 3, NULL, NULL, 6, 1, 2),
  (2,  1, 45102, '2026-11-09 00:00:00', '2026-11-09 00:00:00', '2026-11-09 00:00:00', 'Carne bovina congelada', 1, 1, NULL, 3, NULL, 2, 6, 1, 3),
  (3,  1, 45103, '2026-11-04 00:00:00', '2026-11-04 00:00:00', '2026-11-04 00:00:00', 'Miúdos congelados',      2, 1, NULL, 3, 4, NULL, 6, 4, 2),
  (4,  1, 45104, '2026-11-12 00:00:00', '2026-11-12 00:00:00', '2026-11-12 00:00:00', 'Carne bovina resfriada', 3, 1, NULL, 3, NULL, NULL, 6, 5, 1),
  (5,  1, 45105, '2026-11-20 00:00:00', '2026-11-20 00:00:00', '2026-11-20 00:00:00', 'Couro salgado',          4, 1, 5, 3, NULL, NULL, 6, 1, 2),
  (6,  1, 45106, '2026-11-17 00:00:00', '2026-11-17 00:00:00', '2026-11-17 00:00:00', 'Carne bovina congelada', 0, 1, NULL, 5, NULL, 2, 6, 4, 2),
  (7,  1, 45107, '2026-12-02 00:00:00', '2026-12-02 00:00:00', '2026-12-02 00:00:00', 'Carne bovina resfriada', 0, 1, NULL, 3, NULL, NULL, 6, 1, 2),
  (8,  1, 45108, '2026-11-06 00:00:00', '2026-11-06 00:00:00', '2026-11-06 00:00:00', 'Sebo industrial',        0, 1, NULL, 4, NULL, NULL, 6, 1, 4),
  (9,  1, 45109, '2026-11-05 00:00:00', '2026-11-05 00:00:00', '2026-11-05 00:00:00', 'Carne suína resfriada',  0, 1, NULL, 3, NULL, NULL, 6, 3, 2),
  (10, 1, 45110, '2026-11-10 00:00:00', '2026-11-10 00:00:00', '2026-11-10 00:00:00', 'Carne suína congelada',  2, 1, NULL, 3, 4, NULL, 6, 3, 2),
  (11, 3, 900,   '2026-11-18 00:00:00', '2026-11-18 00:00:00', '2026-11-18 00:00:00', 'Carne bovina congelada', 0, 1, NULL, 5, NULL, NULL, NULL, 4, 2),
  (12, 2, 3301,  '2026-11-24 00:00:00', '2026-11-24 00:00:00', '2026-11-24 00:00:00', 'Carne bovina resfriada', 0, 1, NULL, 3, NULL, NULL, NULL, 1, 2);

-- CT-e 1 lists the trailer before the tractor unit.
INSERT INTO tolva_fis.cte_veiculo VALUES
  (1, 1, 102), (2, 1, 101), (3, 2, 101), (4, 3, 105), (5, 4, 105), (6, 5, 106), (7, 6, 103),
  (8, 7, 103), (9, 8, 101), (10, 9, 104), (11, 10, 107), (12, 11, 103), (13, 12, 106);

INSERT INTO tolva_fis.apuracao_gratificacao VALUES
  (10, 1, '2026-11-01 00:00:00', '2026-11-30 00:00:00', NULL),
  (11, 1, '2026-11-16 00:00:00', '2026-12-15 00:00:00', NULL),
  (12, 1, '2026-11-01 00:00:00', '2026-11-15 00:00:00', NULL),
  (13, 3, '2026-11-01 00:00:00', '2026-11-30 00:00:00', 504),
  (14, 2, '2026-11-01 00:00:00', '2026-11-30 00:00:00', NULL);

INSERT INTO tolva_fis.apuracao_gratificacaomotorista VALUES
  (1001, 10, 501, 1, 20500.00, 410.00),
  (1002, 10, 502, 1, 31000.00, 620.00),
  (1003, 10, 503, 2, 11000.00, 275.00),
  (1101, 11, 503, 2,  5000.00, 125.00),
  (1201, 12, 501, 1,  7000.00, 140.00),
  (1202, 12, 505, 3,  7500.00, 150.00),
  (1301, 13, 504, 2,  6500.00, 124.00),
  (1401, 14, 502, 1,  5000.00, 100.00);

INSERT INTO tolva_fis.apuracao_gratificacao_viagens VALUES
  (1, 1001, 1, 1, 12000.00),
  (2, 1001, 2, 2, 8500.00),
  (3, 1002, 3, 3, 9000.00),
  (4, 1002, 4, 4, 7000.00),
  (5, 1002, 5, 5, 15000.00),
  (6, 1003, 6, 6, 11000.00),
  (7, 1101, 7, 7, 5000.00),
  (8, 1201, 8, 8, 7000.00),
  (9, 1202, 9, 9, 4000.00),
  (10, 1202, 10, 10, 3500.00),
  (11, 1301, 11, 11, 6200.00),
  (12, 1401, 12, 12, 5000.00);
