#pragma once

#include "platform/db/dataset_link.h"
#include "platform/db/field.h"
#include "platform/db/param.h"

#include <QObject>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

class Database;
class Statement;

// A statement on a database named by name. Rows are fetched one at a time; the current row is kept.
class Query : public QObject, private DatasetLink {
    Q_OBJECT
public:
    explicit Query(QObject* owner = nullptr);
    ~Query() override;

    void setDatabaseName(const QString& name);
    QString databaseName() const { return databaseName_; }

    // Statement lines, joined with "\n". A changed text is picked up by the next open or execSql.
    QStringList& sql() { return sql_; }
    void setSql(const QStringList& lines);
    void setSql(const QString& oneStatement);

    Param& paramByName(const QString& name);  // ":empresa" or "empresa"; case-insensitive

    void open();
    void execSql();
    void close();
    bool active() const { return active_; }

    void first();
    void next();
    bool eof() const;
    bool isEmpty() const;
    int recordCount() const;

    Field fieldByName(const QString& name) const;
    QStringList fieldNames() const;
    int fieldCount() const;
    Field field(int index) const;
    QVariant fieldValue(int index) const;  // field(index).value(), for readers of every row
    const std::vector<QVariant>& fieldValues() const;  // every fieldValue(i) of the current row

private:
    void closeDataset() override { close(); }
    QString statementText() const { return sql_.join(u'\n'); }
    std::unique_ptr<Statement> prepareOnDatabase(const QString& text, Database*& database);
    void bindParams(Statement& statement);
    void loadRow();
    void requireActive(const char* operation) const;

    QString databaseName_;
    QStringList sql_;
    std::map<QString, Param> params_;
    QString paramsText_;
    QStringList paramNames_;

    std::unique_ptr<Statement> statement_;
    Database* database_ = nullptr;
    QString openText_;
    bool active_ = false;
    bool eof_ = true;
    bool empty_ = true;
    int rowIndex_ = 0;
    mutable std::optional<int> recordCount_;
    QStringList columns_;
    std::vector<QVariant> row_;
};

} // namespace platform::db
