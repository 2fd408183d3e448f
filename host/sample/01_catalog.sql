-- Catalog of the sample database: the schemas attached next to the main file,
-- the stored routines and the tables whose rows belong to one session.
CREATE TABLE quadrel_schemas(name TEXT PRIMARY KEY, file TEXT NOT NULL);
CREATE TABLE quadrel_routines(
  name   TEXT PRIMARY KEY,
  kind   TEXT NOT NULL CHECK (kind IN ('FUNCTION','PROCEDURE')),
  params TEXT NOT NULL DEFAULT '',
  body   TEXT NOT NULL);
CREATE TABLE quadrel_session_tables(name TEXT PRIMARY KEY, columns TEXT NOT NULL);
CREATE TABLE dual(dummy TEXT);
INSERT INTO dual VALUES ('X');

INSERT INTO quadrel_schemas VALUES ('TOLVA', 'tolva.db');
INSERT INTO quadrel_schemas VALUES ('TOLVA_FIS', 'tolva_fis.db');
INSERT INTO quadrel_schemas VALUES ('TOLVA_VEN', 'tolva_ven.db');
INSERT INTO quadrel_schemas VALUES ('TOLVA_FRO', 'tolva_fro.db');
INSERT INTO quadrel_schemas VALUES ('TOLVA_RH', 'tolva_rh.db');
INSERT INTO quadrel_schemas VALUES ('TOLVA_FIN', 'tolva_fin.db');
INSERT INTO quadrel_schemas VALUES ('TOLVA_MAT', 'tolva_mat.db');
