#include "platform/db/sqlite/sqlite_functions.h"

#include "platform/db/database_error.h"
#include "platform/db/date_text.h"
#include "platform/db/sqlite/function_names.h"
#include "platform/db/dialect/oracle_masks.h"
#include "platform/db/sqlite/program_runner.h"
#include "platform/db/sqlite/sqlite_session.h"
#include "platform/db/sqlite/sqlite_value.h"

#include <QDateTime>
#include <cmath>
#include <optional>

namespace platform::db::sqlite {
namespace {

using SessionBox = std::shared_ptr<SqliteSession>;

SqliteSession& sessionOf(sqlite3_context* context)
{
    return **static_cast<SessionBox*>(sqlite3_user_data(context));
}

void reportError(sqlite3_context* context, const QString& message)
{
    const QByteArray text = message.toUtf8();
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

// Wraps a function body so that exceptions become SQL errors.
template <typename Body>
void guarded(sqlite3_context* context, Body body)
{
    try {
        body();
    } catch (const DatabaseError& error) {
        reportError(context, error.message());
    } catch (const std::exception& error) {
        reportError(context, QString::fromUtf8(error.what()));
    }
}

bool isNull(sqlite3_value* value) { return sqlite3_value_type(value) == SQLITE_NULL; }
bool isNumber(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}
QString textOf(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

std::optional<double> numberOf(sqlite3_value* value)
{
    if (isNumber(value))
        return sqlite3_value_double(value);
    bool ok = false;
    const double number = textOf(value).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

void resultText(sqlite3_context* context, const QString& text)
{
    if (text.isEmpty()) {
        sqlite3_result_null(context);  // the empty string is NULL in the system's dialect
        return;
    }
    resultValue(context, QVariant(text));
}

void resultNumber(sqlite3_context* context, double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 9e15)
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(context, value);
}

std::optional<QDateTime> dateOf(sqlite3_value* value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    return parseDateText(textOf(value));
}

QDateTime requireDate(sqlite3_value* value)
{
    const auto date = dateOf(value);
    if (!date)
        throw std::runtime_error(QStringLiteral("'%1' is not a date").arg(textOf(value)).toStdString());
    return *date;
}

// DECODE compares like the original: NULL matches NULL, numbers compare by value.
bool decodeEquals(sqlite3_value* a, sqlite3_value* b)
{
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b);
    if (isNumber(a) || isNumber(b)) {
        const auto x = numberOf(a);
        const auto y = numberOf(b);
        if (x && y)
            return *x == *y;
        return false;
    }
    return textOf(a) == textOf(b);
}

void owner(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(reinterpret_cast<quintptr>(&sessionOf(context))));
}

void sysdate(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, [&] {
        SqliteSession& session = sessionOf(context);
        QDateTime now = QDateTime::currentDateTime();
        const StatementHandle clock = session.cached(QStringLiteral("SELECT fixed, offset_days FROM temp.quadrel_server_clock LIMIT 1"));
        if (sqlite3_step(clock.get()) == SQLITE_ROW) {
            const QVariant fixed = fromColumn(clock.get(), 0);
            if (fixed.isValid() && !fixed.toString().isEmpty()) {
                const auto parsed = parseDateText(fixed.toString());
                if (!parsed)
                    throw std::runtime_error("the server clock's fixed time is not a date");
                now = *parsed;
            } else {
                now = now.addMSecs(qint64(std::llround(sqlite3_column_double(clock.get(), 1) * 86400000.0)));
            }
        }
        resultText(context, toDateText(now));
    });
}

void user(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, [&] {
        const StatementHandle users = sessionOf(context).cached(QStringLiteral("SELECT name FROM temp.quadrel_session_user LIMIT 1"));
        QString name;
        if (sqlite3_step(users.get()) == SQLITE_ROW)
            name = fromColumn(users.get(), 0).toString();
        if (name.isEmpty())
            name = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("QUADREL")));
        resultText(context, name.toUpper());
    });
}

void call(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        SqliteSession& session = sessionOf(context);
        const QString name = textOf(argv[0]).toUpper();
        const Routine* routine = session.catalog().routine(name);
        if (!routine || !routine->function)
            throw DatabaseError(QStringLiteral("function %1 is not declared").arg(name));
        if (argc - 1 != routine->params.size())
            throw DatabaseError(QStringLiteral("wrong number or types of arguments in call to %1").arg(name));
        const auto program = session.adapter().adaptRoutine(*routine);
        BoundValues values;
        for (int i = 1; i < argc; ++i)
            values.insert(routine->params[i - 1].toLower(), fromValue(argv[i]));
        session.enterCall();
        struct Leave {
            SqliteSession& s;
            ~Leave() { s.leaveCall(); }
        } leave{session};
        const StatementHandle statement = session.cached(program->steps.front().sql);
        bindAll(statement.get(), values, routine->body);
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_ROW)
            sqlite3_result_value(context, sqlite3_column_value(statement.get(), 0));
        else if (rc == SQLITE_DONE)
            sqlite3_result_null(context);
        else
            throwError(session.db(), routine->body, rc);
    });
}

void decode(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 3) {
        reportError(context, QStringLiteral("DECODE needs at least three arguments"));
        return;
    }
    for (int i = 1; i + 1 < argc; i += 2)
        if (decodeEquals(argv[0], argv[i])) {
            sqlite3_result_value(context, argv[i + 1]);
            return;
        }
    if (argc % 2 == 0)
        sqlite3_result_value(context, argv[argc - 1]);
    else
        sqlite3_result_null(context);
}

void nvl2(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_result_value(context, isNull(argv[0]) ? argv[2] : argv[1]);
}

void concat(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    QString text;
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            continue;
        if (sqlite3_value_type(argv[i]) == SQLITE_FLOAT)
            text += dialect::numberText(sqlite3_value_double(argv[i]));
        else
            text += textOf(argv[i]);
    }
    resultText(context, text);
}

void toChar(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        const QString mask = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : QString();
        if (isNumber(argv[0])) {
            const double value = sqlite3_value_double(argv[0]);
            resultText(context, mask.isEmpty() ? dialect::numberText(value) : dialect::formatNumber(value, mask));
            return;
        }
        if (const auto date = dateOf(argv[0])) {
            resultText(context, dialect::formatDate(*date, mask.isEmpty() ? QLatin1String(dialect::kDefaultDateMask) : mask));
            return;
        }
        if (!mask.isEmpty()) {
            if (const auto number = numberOf(argv[0])) {
                resultText(context, dialect::formatNumber(*number, mask));
                return;
            }
        }
        resultText(context, textOf(argv[0]));
    });
}

void toDate(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        const QString mask = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : QLatin1String(dialect::kDefaultDateMask);
        QString text = textOf(argv[0]);
        // A value that is a date already goes through its text under the mask, as the original does.
        if (const auto date = dateOf(argv[0]))
            text = dialect::formatDate(*date, mask);
        resultText(context, toDateText(dialect::parseDate(text, mask)));
    });
}

void toNumber(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const auto number = numberOf(argv[0]);
    if (!number) {
        reportError(context, QStringLiteral("invalid number"));
        return;
    }
    resultNumber(context, *number);
}

void trunc(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        if (const auto date = dateOf(argv[0])) {
            const QString unit = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]).trimmed().toUpper() : QStringLiteral("DD");
            QDate day = date->date();
            if (unit == QLatin1String("MM") || unit == QLatin1String("MON") || unit == QLatin1String("MONTH"))
                day = QDate(day.year(), day.month(), 1);
            else if (unit == QLatin1String("YYYY") || unit == QLatin1String("YY") || unit == QLatin1String("YEAR"))
                day = QDate(day.year(), 1, 1);
            else if (unit != QLatin1String("DD") && unit != QLatin1String("DDD") && unit != QLatin1String("J"))
                throw std::runtime_error(QStringLiteral("date format '%1' is not supported by TRUNC").arg(unit).toStdString());
            resultText(context, toDateText(QDateTime(day, QTime(0, 0))));
            return;
        }
        const auto number = numberOf(argv[0]);
        if (!number)
            throw std::runtime_error("invalid number");
        const int digits = argc > 1 && !isNull(argv[1]) ? sqlite3_value_int(argv[1]) : 0;
        const double scale = std::pow(10.0, digits);
        resultNumber(context, std::trunc(*number * scale) / scale);
    });
}

void upper(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(context);
    else
        resultText(context, textOf(argv[0]).toUpper());
}

void lower(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(context);
    else
        resultText(context, textOf(argv[0]).toLower());
}

void pad(sqlite3_context* context, int argc, sqlite3_value** argv, bool left)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = sqlite3_value_type(argv[0]) == SQLITE_FLOAT ? dialect::numberText(sqlite3_value_double(argv[0])) : textOf(argv[0]);
    const int width = sqlite3_value_int(argv[1]);
    const QString filler = argc > 2 ? textOf(argv[2]) : QStringLiteral(" ");
    if (width <= 0 || filler.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    if (text.size() >= width) {
        resultText(context, text.left(width));
        return;
    }
    QString padding;
    while (padding.size() < width - text.size())
        padding += filler;
    padding.truncate(width - text.size());
    resultText(context, left ? padding + text : text + padding);
}

void lpad(sqlite3_context* context, int argc, sqlite3_value** argv) { pad(context, argc, argv, true); }
void rpad(sqlite3_context* context, int argc, sqlite3_value** argv) { pad(context, argc, argv, false); }

void mod(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(context);
        return;
    }
    const auto a = numberOf(argv[0]);
    const auto b = numberOf(argv[1]);
    if (!a || !b) {
        reportError(context, QStringLiteral("invalid number"));
        return;
    }
    resultNumber(context, *b == 0 ? *a : std::fmod(*a, *b));
}

void addMonths(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) {
            sqlite3_result_null(context);
            return;
        }
        const QDateTime date = requireDate(argv[0]);
        const int months = sqlite3_value_int(argv[1]);
        QDate moved = date.date().addMonths(months);
        if (date.date().day() == date.date().daysInMonth())  // last day stays last day
            moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
        resultText(context, toDateText(QDateTime(moved, date.time())));
    });
}

void lastDay(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        const QDateTime date = requireDate(argv[0]);
        const QDate day(date.date().year(), date.date().month(), date.date().daysInMonth());
        resultText(context, toDateText(QDateTime(day, date.time())));
    });
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

struct FunctionSpec {
    const char* name;
    int arguments;  // -1: any number
    Function function;
    bool deterministic;
};

constexpr FunctionSpec kFunctions[] = {
    {"quadrel_owner", 0, owner, false},
    {"quadrel_sysdate", 0, sysdate, false},
    {"quadrel_user", 0, user, false},
    {"quadrel_call", -1, call, false},
    {"quadrel_decode", -1, decode, true},
    {"quadrel_nvl2", 3, nvl2, true},
    {"quadrel_concat", -1, concat, true},
    {"quadrel_to_char", 1, toChar, true},
    {"quadrel_to_char", 2, toChar, true},
    {"quadrel_to_date", 1, toDate, true},
    {"quadrel_to_date", 2, toDate, true},
    {"quadrel_to_number", 1, toNumber, true},
    {"quadrel_trunc", 1, trunc, true},
    {"quadrel_trunc", 2, trunc, true},
    {"quadrel_upper", 1, upper, true},
    {"quadrel_lower", 1, lower, true},
    {"quadrel_lpad", 2, lpad, true},
    {"quadrel_lpad", 3, lpad, true},
    {"quadrel_rpad", 2, rpad, true},
    {"quadrel_rpad", 3, rpad, true},
    {"quadrel_mod", 2, mod, true},
    {"quadrel_add_months", 2, addMonths, true},
    {"quadrel_last_day", 1, lastDay, true},
};

} // namespace

// The registrations carry no destructor: SQLite must never call back into a library that may
// be unloaded while the host's connection lives on. The boxes are freed here instead, once
// their registration is gone.
RegisteredFunctions registerSqlFunctions(sqlite3* db, const std::shared_ptr<SqliteSession>& session)
{
    RegisteredFunctions registered;
    for (const FunctionSpec& entry : kFunctions) {
        const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
        auto box = std::make_unique<SessionBox>(session);
        const QByteArray name = localFunctionName(QLatin1String(entry.name)).toUtf8();
        const int rc = sqlite3_create_function_v2(db, name.constData(), entry.arguments, flags, box.get(), entry.function,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            unregisterSqlFunctions(db, registered);
            throwError(db, QStringLiteral("registering %1").arg(QString::fromUtf8(name)), rc);
        }
        registered.push_back(std::move(box));
    }
    return registered;
}

void unregisterSqlFunctions(sqlite3* db, RegisteredFunctions& registered)
{
    std::size_t index = 0;
    for (const FunctionSpec& entry : kFunctions) {
        if (index == registered.size())
            break;
        const int rc = sqlite3_create_function_v2(db, localFunctionName(QLatin1String(entry.name)).toUtf8().constData(),
                                                  entry.arguments, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
        // While another statement on the connection is running SQLite refuses to drop a
        // function; its box (and the session in it) then stays alive rather than dangle.
        if (rc != SQLITE_OK)
            (void)registered[index].release();
        ++index;
    }
    registered.clear();
}

void releaseSqlFunctions(RegisteredFunctions& registered)
{
    registered.clear();
}

} // namespace platform::db::sqlite
