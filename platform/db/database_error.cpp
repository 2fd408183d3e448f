/*
 * Builds the exception for a failed statement and masks passwords before the statement is stored.
 */
#include "platform/db/database_error.h"

#include <QRegularExpression>

namespace platform::db {

DatabaseError::DatabaseError(const QString& message, QString statement, int code)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , statement_(maskSecrets(statement))
    , code_(code)
{
}

QString maskSecrets(const QString& statement)
{
    static const QRegularExpression identifiedBy(
        QStringLiteral(R"((\bIDENTIFIED\s+BY\s+)("[^"]*"|'[^']*'|\S+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = statement;
    // Group 1 puts back the clause as it was written: "identified by abc" becomes "identified by
    // ***".
    masked.replace(identifiedBy, QStringLiteral("\\1***"));
    return masked;
}

} // namespace platform::db
