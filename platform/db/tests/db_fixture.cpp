/*
 * Builds a throwaway two-file SQLite database for each test and hands out connections to it. SetUp
 * writes the fiscal file and then the main file through connections it closes again before the
 * test body runs. Tests reach the data through openHostConnection, whose handles collect in
 * hostConnections_, or through attachedDatabase, which puts a Database on top of one such handle.
 * TearDown releases the Database first and the handles after it, and folder_ removes the files
 * when the fixture is destroyed.
 */
#include "platform/db/tests/db_fixture.h"

#include "platform/db/sqlite/sqlite_driver.h"

#include <QCryptographicHash>

namespace platform::db::testing {

namespace {

// The file name listed in quadrel_schemas must be the one SetUp creates. Routine bodies are in the
// Oracle dialect and refer to the names in params as :NAME. SET_EMPRESA with 2 empties the session
// table and inserts 2, so GET_EMPRESA, which takes MAX, reads 2; on an empty table it gives NULL.
const char* const kMainSchema = R"SQL(
CREATE TABLE quadrel_schemas(name TEXT PRIMARY KEY, file TEXT NOT NULL);
INSERT INTO quadrel_schemas VALUES ('TOLVA_FIS', 'tolva_fis.db');
CREATE TABLE quadrel_session_tables(name TEXT PRIMARY KEY, columns TEXT NOT NULL);
INSERT INTO quadrel_session_tables VALUES
  ('TOLVA.TOLVA_SESSION', 'name TEXT, c_value TEXT, n_value REAL'),
  ('TOLVA.SESSAO_EMPRESA', 'codigo_empresa INTEGER');
CREATE TABLE quadrel_roles(name TEXT PRIMARY KEY, password_sha256 TEXT NOT NULL);
CREATE TABLE quadrel_routines(
  name TEXT PRIMARY KEY,
  kind TEXT NOT NULL CHECK (kind IN ('FUNCTION','PROCEDURE')),
  params TEXT NOT NULL DEFAULT '',
  body TEXT NOT NULL);
INSERT INTO quadrel_routines VALUES
  ('TOLVA.PKG_TOLVA.GET_EMPRESA', 'FUNCTION', '', 'SELECT MAX(codigo_empresa) FROM TOLVA.SESSAO_EMPRESA'),
  ('TOLVA.PKG_TOLVA.SET_EMPRESA', 'PROCEDURE', 'P_EMPRESA',
     'DELETE TOLVA.SESSAO_EMPRESA; INSERT INTO TOLVA.SESSAO_EMPRESA(codigo_empresa) VALUES (:P_EMPRESA)'),
  ('TOLVA.SET_NLS_PARAMETERS', 'PROCEDURE', '', 'NULL'),
  ('TOLVA.PKG_ERRO.MENSAGEM_ERRO', 'FUNCTION', 'P_TEXTO',
     'SELECT NVL((SELECT m.mensagem FROM TOLVA_FIS.MENSAGEM m WHERE :P_TEXTO LIKE ''%'' || m.chave || ''%''), ''Erro: '' || :P_TEXTO) FROM DUAL'),
  ('TOLVA.PERMISSAO_EMPRESA', 'FUNCTION', 'P_EMPRESA', 'SELECT DECODE(SIGN(:P_EMPRESA), 1, 1, 0) FROM DUAL'),
  ('TOLVA.DOBRO', 'FUNCTION', 'P_VALOR', 'SELECT :P_VALOR * 2 FROM DUAL'),
  ('TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA', 'PROCEDURE', '',
     'INSERT INTO TOLVA_FIS.INCONSISTENCIA_CONTABILIZACAO(codigo_empresa, data, chave, especie, documento, descricao_erro)
      VALUES (TOLVA.PKG_TOLVA.GET_EMPRESA, TRUNC(SYSDATE), 77, ''NFS'', ''000123'', ''Conta contabil inexistente'')'),
  ('TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA', 'PROCEDURE', '',
     'UPDATE TOLVA_FIS.INCONSISTENCIA_CONTABILIZACAO SET descricao_erro = NULL');
)SQL";

// Tests count and sum these rows: two companies whose codes add up to 3, and one message. Each
// company has a NULL in a different column, and the accented name exercises UTF-8.
const char* const kFiscalSchema = R"SQL(
CREATE TABLE empresa(codigo_empresa INTEGER PRIMARY KEY, razao_social TEXT, logotipo BLOB, uf TEXT, ramo_atividade TEXT);
INSERT INTO empresa VALUES
  (1, 'Frigorífico Ávila Ltda', NULL, 'SP', 'Abate'),
  (2, 'Carnes Sul', X'424D00', 'RS', NULL);
CREATE TABLE inconsistencia_contabilizacao(codigo_empresa INTEGER, data TEXT, chave INTEGER, especie TEXT,
                                           documento TEXT, descricao_erro TEXT);
CREATE TABLE mensagem(chave TEXT, mensagem TEXT);
INSERT INTO mensagem VALUES ('ORA-00001', 'Registro duplicado.');
)SQL";

} // namespace

// A failed ASSERT here keeps the test body from running, but TearDown still runs.
void DbFixture::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder_.filePath("tolva_fis.db").toUtf8().constData(), &db), SQLITE_OK);
    rawExec(db, QString::fromUtf8(kFiscalSchema));
    sqlite3_close(db);
    ASSERT_EQ(sqlite3_open(mainPath().toUtf8().constData(), &db), SQLITE_OK);
    rawExec(db, QString::fromUtf8(kMainSchema));
    // The catalog stores the hash as lower-case hex text, which is what toHex produces.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(kRolePassword, QCryptographicHash::Sha256).toHex());
    rawExec(db, QStringLiteral("INSERT INTO quadrel_roles VALUES ('TOLVA_USER', '%1')").arg(hash));
    sqlite3_close(db);
}

void DbFixture::TearDown()
{
    // The Database goes before the handles it was attached to, so that it never holds a closed
    // connection.
    database_.reset();
    // sqlite3_close answers SQLITE_BUSY while a prepared statement is still open, so this also
    // checks that the code under test finalized its own.
    for (sqlite3* db : hostConnections_)
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "a statement was left open on the host's connection";
    hostConnections_.clear();
}

QString DbFixture::mainPath() const
{
    return folder_.filePath("main.db");
}

QStringList DbFixture::connectParams() const
{
    return {QStringLiteral("SERVER NAME=") + mainPath(), QStringLiteral("USER NAME=tolva"),
            QStringLiteral("PASSWORD=not-for-sqlite"), QStringLiteral("DEFAULT COMPANY=2")};
}

// Every call opens another connection. The fixture owns it and TearDown closes it, so a test must
// not close the handle itself.
sqlite3* DbFixture::openHostConnection()
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(mainPath().toUtf8().constData(), &db), SQLITE_OK);
    // Waits up to five seconds for another connection's lock instead of failing with SQLITE_BUSY
    // at once.
    sqlite3_busy_timeout(db, 5000);
    // Attachments belong to one connection in SQLite, so each new one needs them again.
    sqlite::attachSchemas(db);
    hostConnections_.push_back(db);
    return db;
}

// Accepts several statements separated by semicolons and stops at the first that fails. The text
// goes to SQLite untranslated.
void DbFixture::rawExec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql.toStdString();
    sqlite3_free(error);
}

// Gives the first column of the first row. No row and a NULL value both come back as a null
// QString.
QString DbFixture::rawScalar(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QString value;
    if (statement && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
}

// The first call opens a host connection and adds it to hostConnections_; later calls return the
// same Database.
Database& DbFixture::attachedDatabase()
{
    if (!database_) {
        database_ = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database_->attach(hostHandle(openHostConnection()));
    }
    return *database_;
}

} // namespace platform::db::testing
