#include "host/sample_database.h"

#include <QBuffer>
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

void SampleDatabase::ensureCreated() const
{
    if (!QFile::exists(mainFile()))
        create();
}

void SampleDatabase::create() const
{
    QDir().mkpath(folder_);
    sqlite3* raw = nullptr;
    if (sqlite3_open(mainFile().toUtf8().constData(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        throw std::runtime_error("sample database: cannot create " + mainFile().toStdString());
    }
    SqlitePtr db(raw);
    exec(db.get(), QStringLiteral("BEGIN"));
    exec(db.get(), resourceText(QStringLiteral("01_catalog.sql")));
    for (const char* schema : {"tolva", "tolva_fis", "tolva_ven"}) {
        const QString file = QDir(folder_).filePath(QString::fromLatin1(schema) + QStringLiteral(".db"));
        QFile::remove(file);
        exec(db.get(), QStringLiteral("COMMIT"));
        exec(db.get(), QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QString(file).replace('\'', "''"), QString::fromLatin1(schema)));
        exec(db.get(), QStringLiteral("BEGIN"));
    }
    const QStringList scripts = QDir(QStringLiteral(":/sample")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& script : scripts)
        if (script != QStringLiteral("01_catalog.sql"))
            exec(db.get(), resourceText(script));
    storeLogo(db.get(), 1, logoBitmap(QStringLiteral("Cordalis"), QColor(178, 34, 34)));
    storeLogo(db.get(), 2, logoBitmap(QStringLiteral("Pradomar"), QColor(0, 90, 140)));
    exec(db.get(), QStringLiteral("COMMIT"));
}

} // namespace host
