#include "host/sample_database.h"

#include "platform/files/whole_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

// The scripts live in a resource of this static library, so it is registered by hand.
static void initSampleResources()
{
    Q_INIT_RESOURCE(sample);
}

namespace host {

namespace {
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqlitePtr = std::unique_ptr<sqlite3, SqliteCloser>;

void exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sample database: " + message);
    }
}

QString resourceText(const QString& name)
{
    QFile file(QStringLiteral(":/sample/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("sample database: missing script " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

// A small bitmap logo with the company's short name, stored as the original stored its logos.
QByteArray logoBitmap(const QString& text, QColor colour)
{
    QImage image(240, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 80, 80), colour);
    painter.setPen(colour.darker());
    QFont font(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRect(88, 0, 152, 80), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void storeLogo(sqlite3* db, int company, const QByteArray& bitmap)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE tolva_fis.empresa SET logotipo = ?1 WHERE codigo_empresa = ?2", -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sample database: ") + sqlite3_errmsg(db));
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    sqlite3_bind_blob(raw, 1, bitmap.constData(), static_cast<int>(bitmap.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(raw, 2, company);
    if (sqlite3_step(raw) != SQLITE_DONE)
        throw std::runtime_error(std::string("sample database: ") + sqlite3_errmsg(db));
}

QStringList scriptNames()
{
    return QDir(QStringLiteral(":/sample")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

// Changes whenever a script changes, so that an older sample database is made again.
QString scriptsFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& script : scriptNames()) {
        hash.addData(script.toUtf8());
        hash.addData(resourceText(script).toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

SqlitePtr openFile(const QString& path, int flags)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        throw std::runtime_error("sample database: cannot open " + path.toStdString());
    }
    return SqlitePtr(raw);
}

QString storedFingerprint(const QString& mainFile)
{
    SqlitePtr db = openFile(mainFile, SQLITE_OPEN_READONLY);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT fingerprint FROM quadrel_sample", -1, &raw, nullptr) != SQLITE_OK)
        return QString();
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
}

QList<QPair<QString, QString>> declaredSchemas(sqlite3* db)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, file FROM quadrel_schemas ORDER BY name", -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sample database: ") + sqlite3_errmsg(db));
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    QList<QPair<QString, QString>> schemas;
    while (sqlite3_step(raw) == SQLITE_ROW)
        schemas.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)))});
    return schemas;
}
} // namespace

SampleDatabase::SampleDatabase(QString folder)
    : folder_(QDir(folder).absolutePath())
{
    initSampleResources();
}

QString SampleDatabase::mainFile() const
{
    return QDir(folder_).filePath(QStringLiteral("main.db"));
}

QString SampleDatabase::countedStockDemoFile() const
{
    const QString name = QStringLiteral("inventario-demo.txt");
    const QString path = QDir(folder_).filePath(name);
    QFile resource(QStringLiteral(":/sample/") + name);
    if (!resource.open(QIODevice::ReadOnly))
        throw std::runtime_error("sample database: missing " + name.toStdString());
    QDir().mkpath(folder_);
    platform::files::writeWholeFile(path, resource.readAll());
    return path;
}

void SampleDatabase::ensureCreated() const
{
    if (QFile::exists(mainFile()) && storedFingerprint(mainFile()) == scriptsFingerprint())
        return;
    create();
}

void SampleDatabase::create() const
{
    QDir folder(folder_);
    folder.mkpath(QStringLiteral("."));
    for (const QString& file : folder.entryList({QStringLiteral("*.db")}, QDir::Files))
        folder.remove(file);

    SqlitePtr db = openFile(mainFile(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    exec(db.get(), resourceText(QStringLiteral("01_catalog.sql")));
    for (const auto& [schema, file] : declaredSchemas(db.get())) {
        const QString path = folder.filePath(file);
        exec(db.get(), QStringLiteral("ATTACH DATABASE '%1' AS \"%2\"")
                           .arg(QString(path).replace('\'', "''"), QString(schema).replace('"', "\"\"")));
    }
    exec(db.get(), QStringLiteral("BEGIN"));
    for (const QString& script : scriptNames())
        if (script != QStringLiteral("01_catalog.sql"))
            exec(db.get(), resourceText(script));
    storeLogo(db.get(), 1, logoBitmap(QStringLiteral("Cordalis"), QColor(178, 34, 34)));
    storeLogo(db.get(), 2, logoBitmap(QStringLiteral("Pradomar"), QColor(0, 90, 140)));
    exec(db.get(), QStringLiteral("CREATE TABLE quadrel_sample(fingerprint TEXT NOT NULL)"));
    exec(db.get(), QStringLiteral("INSERT INTO quadrel_sample VALUES ('%1')").arg(scriptsFingerprint()));
    exec(db.get(), QStringLiteral("COMMIT"));
}

} // namespace host
