-- Invoice mirrors: outgoing invoices with their customers, carriers, items, observations,
-- freight and ICMS summary; products with their fiscal classification and price tables;
-- delivery lists with their drivers; the sales parameters of each company; the product's
-- configuration; and the selection table through which the host names the invoices to
-- print (its rows belong to the session that wrote them).
INSERT INTO quadrel_session_tables VALUES ('TOLVA.CLAUSULA_IN', 'numero NUMERIC, chave NUMERIC');

ALTER TABLE tolva_fis.empresa ADD COLUMN ramo_atividade TEXT;
ALTER TABLE tolva_fis.empresa ADD COLUMN endereco TEXT;
ALTER TABLE tolva_fis.empresa ADD COLUMN cidade TEXT;
ALTER TABLE tolva_fis.empresa ADD COLUMN uf TEXT;
ALTER TABLE tolva_fis.empresa ADD COLUMN cnpj TEXT;
ALTER TABLE tolva_fis.empresa ADD COLUMN inscricao_estadual TEXT;

CREATE TABLE tolva.config_tolva(
  tabela_pauta        INTEGER,   -- price table of the fiscal prices
  calculo_faturamento TEXT);     -- billing method: METODO_C, METODO_F, ...

CREATE TABLE tolva_fis.classificacao_fiscal(
  id_classificacao_fiscal INTEGER PRIMARY KEY,
  codigo_classificacao    TEXT NOT NULL,
  codigo_ncm              TEXT NOT NULL);

CREATE TABLE tolva_ven.produto(
  sequencial_produto      INTEGER PRIMARY KEY,
  codigo_produto          TEXT NOT NULL,
  descricao               TEXT NOT NULL,
  id_classificacao_fiscal INTEGER,
  codigo_unidade_medida   TEXT);

CREATE TABLE tolva_ven.item_preco(
  sequencial_produto      INTEGER NOT NULL,
  sequencial_tabela_preco INTEGER NOT NULL,
  preco                   REAL NOT NULL,
  PRIMARY KEY (sequencial_produto, sequencial_tabela_preco));

CREATE TABLE tolva_ven.cliente(
  codigo_cliente         INTEGER PRIMARY KEY,
  nome                   TEXT NOT NULL,
  tipo_pessoa            TEXT NOT NULL,   -- 'J' company, 'F' person, 'E' abroad
  cgc                    TEXT,
  endereco               TEXT,
  bairro                 TEXT,
  cep                    TEXT,
  cidade                 TEXT,
  fone                   TEXT,
  uf                     TEXT,
  inscricao_estadual     TEXT,
  suframa                TEXT,            -- Manaus free-zone registration
  data_validade_suframa  TEXT);

CREATE TABLE tolva_ven.transportadora(
  codigo_transportadora INTEGER PRIMARY KEY,
  razao_social          TEXT NOT NULL,
  cgc                   TEXT,
  endereco              TEXT,
  cidade                TEXT,
  uf                    TEXT,
  inscricao_estadual    TEXT);

CREATE TABLE tolva_ven.romaneio(
  sequencial_romaneio INTEGER PRIMARY KEY,
  codigo_motorista    INTEGER);

CREATE TABLE tolva_ven.nota_saida(
  sequencial_nota_saida       INTEGER PRIMARY KEY,
  nota_saida                  INTEGER NOT NULL,
  codigo_empresa              INTEGER NOT NULL,
  codigo_cliente              INTEGER NOT NULL,
  codigo_transportadora       INTEGER,
  situacao                    TEXT NOT NULL DEFAULT 'A',   -- 'C': cancelled
  origem                      TEXT NOT NULL DEFAULT 'A',   -- 'A': sales order; 'S': services
  data_emissao                TEXT NOT NULL,
  data_saida                  TEXT,
  codigo_natureza_operacao    TEXT,
  descricao_natureza_operacao TEXT,
  desconto_promocional        REAL DEFAULT 0,              -- rates in percent
  desconto_concedido          REAL DEFAULT 0,
  observacoes_corpo           TEXT,
  observacoes                 TEXT,
  frete                       REAL DEFAULT 0,
  base_icms                   REAL DEFAULT 0,
  imposto_icms                REAL DEFAULT 0,
  base_icms_substituicao      REAL DEFAULT 0,
  imposto_icms_substituicao   REAL DEFAULT 0,
  total_produtos              REAL DEFAULT 0,
  despesas_acessorias         REAL DEFAULT 0,
  valor_total_ipi             REAL DEFAULT 0,
  valor_total                 REAL DEFAULT 0,
  tipo_frete                  INTEGER DEFAULT 1,           -- 1 CIF, 2 FOB
  placa_veiculo               TEXT,
  quantidade_volumes          INTEGER DEFAULT 0,
  especie_volumes             TEXT,
  marca                       TEXT,
  peso_bruto                  REAL DEFAULT 0,
  peso_liquido                REAL DEFAULT 0,
  dados_pedido                TEXT,
  sequencial_romaneio         INTEGER,
  datas_vencimento            TEXT,
  representante_fantasia      TEXT,
  ordem_carregamento          INTEGER,
  selo_fiscal                 TEXT,
  destaca_icms                INTEGER DEFAULT 1,
  categoria_serosa            INTEGER DEFAULT 0,
  calcula_icms_sobre_frete    INTEGER DEFAULT 0,
  marchant                    INTEGER DEFAULT 0,
  distribuicao                INTEGER DEFAULT 0);
-- The invoices of a delivery list in loading order: the invoice query reads, for each invoice,
-- the earliest loading order on its list.
CREATE INDEX tolva_ven.nota_saida_romaneio ON nota_saida(sequencial_romaneio, ordem_carregamento);

-- Items of an invoice in print order: products (tipo 1), text rows (2), loading-order
-- rows (3) and flour rows (4); a text row has no product.
CREATE TABLE tolva_ven.item_saida_produto(
  sequencial_item                INTEGER PRIMARY KEY,
  sequencial_nota_saida          INTEGER NOT NULL,
  ordem                          INTEGER NOT NULL,
  tipo                           INTEGER NOT NULL DEFAULT 1,
  sequencial_produto             INTEGER,
  descricao                      TEXT,
  observacao_corpo               TEXT,
  desconto_suframa               REAL DEFAULT 0,
  quantidade                     REAL DEFAULT 0,
  peso_liquido                   REAL DEFAULT 0,
  valor_unitario                 REAL DEFAULT 0,
  total_item                     REAL DEFAULT 0,
  aliquota_icms                  REAL DEFAULT 0,
  aliquota_ipi                   REAL DEFAULT 0,
  valor_ipi                      REAL DEFAULT 0,
  codigo_situacao_tributaria     TEXT,
  codigo_unidade_medida_faturam  TEXT);
CREATE INDEX tolva_ven.item_saida_produto_nota ON item_saida_produto(sequencial_nota_saida, ordem);

CREATE TABLE tolva_ven.observacao_nota(
  sequencial_nota_saida INTEGER NOT NULL,
  ordem                 INTEGER NOT NULL,
  tipo                  TEXT NOT NULL,   -- 'C' invoice text, 'M' cattle-dealer text
  observacao            TEXT NOT NULL,
  PRIMARY KEY (sequencial_nota_saida, ordem));

CREATE TABLE tolva_ven.frete_nota(
  sequencial_nota_saida INTEGER NOT NULL,
  tipo_frete            INTEGER NOT NULL,
  valor                 REAL NOT NULL,
  aliquota_icms         REAL NOT NULL,
  PRIMARY KEY (sequencial_nota_saida, tipo_frete));

CREATE TABLE tolva_fis.resumo_icms_nota(
  sequencial_nota_saida    INTEGER NOT NULL,
  codigo_natureza_operacao TEXT NOT NULL,
  base_calculo             REAL NOT NULL,
  imposto_debitado         REAL NOT NULL,
  observacao               TEXT,
  aliquota                 REAL NOT NULL);
CREATE INDEX tolva_fis.resumo_icms_nota_nota ON resumo_icms_nota(sequencial_nota_saida);

CREATE TABLE tolva_ven.parametro_venda(
  codigo_empresa      INTEGER PRIMARY KEY,
  imprime_frete_nota  INTEGER NOT NULL DEFAULT 0,
  percentual_base     REAL NOT NULL DEFAULT 0,
  utiliza_selo_fiscal INTEGER NOT NULL DEFAULT 0,
  imprime_ipi_nota    INTEGER NOT NULL DEFAULT 0);
