-- Stock on record (schema TOLVA_MAT) and the products it is counted by (schema TOLVA_VEN),
-- for the inventory-count report.
CREATE TABLE tolva_mat.almoxarifado(
  codigo_almoxarifado INTEGER PRIMARY KEY,
  codigo_empresa      INTEGER NOT NULL,
  nome                TEXT NOT NULL,
  ativo               INTEGER NOT NULL DEFAULT 1);
CREATE TABLE tolva_mat.familia(codigo_familia INTEGER PRIMARY KEY, nome TEXT NOT NULL);
CREATE TABLE tolva_mat.grupo(
  codigo_grupo   INTEGER PRIMARY KEY,
  codigo_familia INTEGER NOT NULL,
  nome           TEXT NOT NULL);
CREATE TABLE tolva_mat.material(
  codigo_material INTEGER PRIMARY KEY,
  descricao       TEXT NOT NULL,
  codigo_familia  INTEGER NOT NULL,
  codigo_grupo    INTEGER NOT NULL,
  unidade         TEXT NOT NULL);
-- One row per store-room, material and balance date: weight in quantidade_atual,
-- count in quantidade_atual2.
CREATE TABLE tolva_mat.saldo_estoque(
  codigo_almoxarifado INTEGER NOT NULL,
  codigo_material     INTEGER NOT NULL,
  data_saldo          TEXT NOT NULL,
  quantidade_atual    NUMERIC NOT NULL,
  quantidade_atual2   NUMERIC NOT NULL,
  PRIMARY KEY (codigo_almoxarifado, codigo_material, data_saldo));
CREATE TABLE tolva_ven.linha(codigo_linha INTEGER PRIMARY KEY, descricao TEXT NOT NULL);
-- tolva_ven.produto is created with the invoice tables (30_espelho.sql); the stock
-- columns are added here.
ALTER TABLE tolva_ven.produto ADD COLUMN codigo_material INTEGER;
ALTER TABLE tolva_ven.produto ADD COLUMN codigo_linha INTEGER;
ALTER TABLE tolva_ven.produto ADD COLUMN tipo_conservacao TEXT;
ALTER TABLE tolva_ven.produto ADD COLUMN principal INTEGER NOT NULL DEFAULT 1;

-- The counted-stock work table: its rows belong to the session that imports them.
INSERT INTO quadrel_session_tables VALUES ('TOLVA_VEN.TEMP_INVENTARIO',
  'codigo_produto TEXT, quantidade NUMERIC, peso NUMERIC, data TEXT');

