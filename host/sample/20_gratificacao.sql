-- Driver gratification: settlements with their drivers and trips, the transport documents
-- (CT-e) with their trips and vehicles, the fleet's equipment, goal categories, parties,
-- employees and cities. The fleet, staff and finance schemas live in files of their own
-- next to the main file, like the other schemas.
CREATE TABLE tolva_fin.cidade(
  codigo_cidade INTEGER PRIMARY KEY,
  descricao     TEXT NOT NULL,
  uf            TEXT NOT NULL);

CREATE TABLE tolva_ven.entidade(
  id_entidade     INTEGER PRIMARY KEY,
  codigo_entidade INTEGER NOT NULL,
  nome            TEXT NOT NULL);

CREATE TABLE tolva_rh.funcionario(
  codigo_funcionario INTEGER PRIMARY KEY,
  nome               TEXT NOT NULL,
  id_entidade        INTEGER,
  situacao           TEXT NOT NULL DEFAULT 'A',  -- 'D': dismissed
  cnh                TEXT,
  data_validade_cnh  TEXT);

CREATE TABLE tolva_fis.categoria_meta(
  id_categoria_meta INTEGER PRIMARY KEY,
  descricao         TEXT NOT NULL);

CREATE TABLE tolva_fro.equipamento(
  codigo_equipamento INTEGER PRIMARY KEY,
  descricao          TEXT NOT NULL,
  numero_placa       TEXT,
  tipo_rodado        TEXT,                       -- '03': tractor unit
  id_categoria_meta  INTEGER);

CREATE TABLE tolva_fis.cte_viagem(
  id_cte_viagem  INTEGER PRIMARY KEY,
  data_emissao   TEXT,
  data_retorno   TEXT,
  codigo_veiculo INTEGER);

CREATE TABLE tolva_fis.cte(
  id_cte                   INTEGER PRIMARY KEY,
  codigo_empresa           INTEGER NOT NULL,
  numero_documento         INTEGER NOT NULL,
  data_emissao             TEXT,
  data_saida               TEXT,
  data_prestacao_servico   TEXT,
  produto                  TEXT,               -- the predominant product
  tomador_papel            INTEGER,            -- 0 sender, 1 dispatcher, 2 receiver, 3 recipient, 4 other
  remetente_id_entidade    INTEGER,
  tomador_id_entidade      INTEGER,
  destinatario_id_entidade INTEGER,
  recebedor_id_entidade    INTEGER,
  expedidor_id_entidade    INTEGER,
  emitente_id_entidade     INTEGER,
  codigo_cidade_inicio     INTEGER,
  codigo_cidade_fim        INTEGER);

CREATE TABLE tolva_fis.cte_veiculo(
  id_cte_veiculo     INTEGER PRIMARY KEY,
  id_cte             INTEGER NOT NULL,
  codigo_equipamento INTEGER NOT NULL);
CREATE INDEX tolva_fis.cte_veiculo_cte ON cte_veiculo(id_cte);

CREATE TABLE tolva_fis.apuracao_gratificacao(
  id_apuracao_gratificacao INTEGER PRIMARY KEY,
  codigo_empresa           INTEGER,
  data_inicial             TEXT NOT NULL,
  data_final               TEXT NOT NULL,
  codigo_motorista         INTEGER);           -- a settlement made for one driver; null for all
CREATE INDEX tolva_fis.apuracao_gratificacao_periodo ON apuracao_gratificacao(data_inicial, data_final);

CREATE TABLE tolva_fis.apuracao_gratificacaomotorista(
  id_apuracao_gratificamotorista INTEGER PRIMARY KEY,
  id_apuracao_gratificacao       INTEGER NOT NULL,
  codigo_motorista               INTEGER,
  id_categoria_meta              INTEGER,
  faturamento_bruto              REAL,
  valor_gratificacao             REAL);
CREATE INDEX tolva_fis.apuracao_gratificacaomotorista_apuracao
  ON apuracao_gratificacaomotorista(id_apuracao_gratificacao);

-- FATURAMENTO_BUTO is spelled so in the system's schema.
CREATE TABLE tolva_fis.apuracao_gratificacao_viagens(
  id_apuracao_gratificacao_viagem INTEGER PRIMARY KEY,
  id_apuracao_gratificamotorista  INTEGER NOT NULL,
  id_cte_viagem                   INTEGER NOT NULL,
  id_cte                          INTEGER NOT NULL,
  faturamento_buto                REAL);
CREATE INDEX tolva_fis.apuracao_gratificacao_viagens_motorista
  ON apuracao_gratificacao_viagens(id_apuracao_gratificamotorista);

-- The companies the session's user may see.
INSERT INTO quadrel_routines VALUES ('TOLVA.PERMISSAO_EMPRESA', 'FUNCTION', 'P_EMPRESA',
  'select case when exists (select 1 from tolva.usuario_empresa p where p.usuario = user and p.codigo_empresa = :P_EMPRESA)
          then 1 else 0 end from dual');
INSERT INTO quadrel_routines VALUES ('TOLVA_FRO.DESCRICAO_EQUIPAMENTO', 'FUNCTION', 'P_CODIGO_EQUIPAMENTO',
  'select descricao from tolva_fro.equipamento where codigo_equipamento = :P_CODIGO_EQUIPAMENTO');
