#pragma once

#include <QString>
#include <stdexcept>

namespace platform::db {

// An error reported by the database. what() carries the database's own message only;
// the statement that failed is kept apart (with any secret it held masked out).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, QString statement = {}, int code = 0);

    QString message() const { return message_; }
    QString statement() const { return statement_; }
    int code() const { return code_; }

private:
    QString message_;
    QString statement_;
    int code_;
};

// Removes the password of "IDENTIFIED BY <password>" clauses so a statement can be kept or shown.
QString maskSecrets(const QString& statement);

} // namespace platform::db
