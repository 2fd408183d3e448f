-- Schema TOLVA_FIS: companies and the accounting-inconsistency package.
CREATE TABLE tolva_fis.empresa(
  codigo_empresa INTEGER PRIMARY KEY,
  razao_social   TEXT NOT NULL,
  nome_fantasia  TEXT,
  logotipo       BLOB);

INSERT INTO quadrel_session_tables VALUES ('TOLVA_FIS.INCONSISTENCIA_CONTABILIZACAO',
  'codigo_empresa NUMERIC, data TEXT, chave NUMERIC, especie TEXT, documento TEXT, descricao_erro TEXT');

-- Documents whose online accounting failed, as the accounting routines leave them.
CREATE TABLE tolva_fis.contabilizacao_pendente(
  codigo_empresa INTEGER NOT NULL, data TEXT NOT NULL, chave INTEGER NOT NULL,
  especie TEXT, documento TEXT, descricao_erro TEXT);

INSERT INTO quadrel_routines VALUES ('TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA', 'PROCEDURE', '',
  'insert into tolva_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
     select codigo_empresa, data, chave, especie, documento, descricao_erro
       from tolva_fis.contabilizacao_pendente
      where codigo_empresa = TOLVA.PKG_TOLVA.GET_EMPRESA');
INSERT INTO quadrel_routines VALUES ('TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA', 'PROCEDURE', '',
  'delete from tolva_fis.inconsistencia_contabilizacao');
