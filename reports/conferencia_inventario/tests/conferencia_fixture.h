#pragma once

#include "platform/db/query.h"
#include "platform/format/date_format.h"
#include "platform/format/tests/qstring_printer.h"
#include "runtime/tests/runtime_fixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <ostream>
#include <sqlite3.h>
#include <vector>

// Lets a test add a text to a failure message.
inline std::ostream& operator<<(std::ostream& os, const QString& text)
{
    return os << text.toStdString();
}

// The runtime on the sample database with its demo stock; counted-stock files are written
// into the test's folder. The host's session is held in a transaction, as an Oracle
// session always is, so that what a step commits can be told from what it leaves pending.
class ConferenciaFixture : public RuntimeFixture {
protected:
    // A counted line: code, quantity and weight fields as written, date and time.
    static QString linha(const QString& codigo, const QString& quantidade, const QString& peso,
                         const QString& data = QStringLiteral("15/12/2026 08:30"))
    {
        return codigo.leftJustified(20, u' ', true) + quantidade.rightJustified(6) + QString(9, u' ')
               + peso.rightJustified(13) + QString(7, u' ') + data.leftJustified(16);
    }
    static QString peso(double quilos) { return QString::number(qRound64(quilos * 10000)).rightJustified(13, u'0'); }

    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString path = QDir(temp_.path()).filePath(nome);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(conteudo);
        return path;
    }
    QString arquivo(const QString& nome, const QStringList& linhas, const char* fim = "\r\n")
    {
        QByteArray conteudo;
        for (const QString& l : linhas)
            conteudo += l.toUtf8() + fim;
        return arquivo(nome, conteudo);
    }

    sqlite3* db() { return static_cast<sqlite3*>(session_.handle().native); }
    void beginHostTransaction() { sqlite3_exec(db(), "BEGIN", nullptr, nullptr, nullptr); }
    // Undoes what is pending in the session, as a host that rolls back would.
    void rollbackPending()
    {
        if (!sqlite3_get_autocommit(db()))
            sqlite3_exec(db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool pending() { return !sqlite3_get_autocommit(db()); }

    // A row of the work table, its date as "dd/mm/yyyy hh:nn".
    struct LinhaTrabalho {
        QString codigo;
        double quantidade = 0;
        double peso = 0;
        QString data;
    };
    // The work table's rows, in insertion order.
    std::vector<LinhaTrabalho> linhasTrabalho()
    {
        platform::db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(QStringLiteral("select codigo_produto, quantidade, peso, data from tolva_ven.temp_inventario order by rowid"));
        query.open();
        std::vector<LinhaTrabalho> linhas;
        for (; !query.eof(); query.next())
            linhas.push_back({query.field(0).asString(), query.field(1).asFloat(), query.field(2).asFloat(),
                              platform::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), query.field(3).asDateTime())});
        return linhas;
    }
    // The work table as "code quantity weight date" lines, in insertion order.
    QStringList tabelaTrabalho()
    {
        QStringList rows;
        for (const LinhaTrabalho& l : linhasTrabalho())
            rows << QStringLiteral("%1 %2 %3 %4").arg(l.codigo).arg(l.quantidade).arg(l.peso).arg(l.data);
        return rows;
    }
    // What stays once the pending work is rolled back.
    QStringList tabelaConfirmada()
    {
        rollbackPending();
        return tabelaTrabalho();
    }
};
