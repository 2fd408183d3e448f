/*
 * Implements the SQL functions that rewritten Oracle statements call inside SQLite, and registers
 * them on a connection or withdraws them. Each registration points to a box with a shared pointer
 * to the session, through which the functions reach the clock, the user, the routine catalog and
 * prepared statements. Arguments pass through common helpers that tell numbers, date texts and
 * other text apart, and results go back through helpers that apply the dialect's rules. Parsed
 * masks and resolved stored functions are kept as auxiliary data on an argument, so that later
 * rows of a statement can reuse them.
 */
#include "platform/db/sqlite/sqlite_functions.h"

#include "platform/db/database_error.h"
#include "platform/db/date_text.h"
#include "platform/db/sqlite/function_names.h"
#include "platform/db/dialect/oracle_masks.h"
#include "platform/db/sqlite/sqlite_session.h"
#include "platform/db/sqlite/sqlite_value.h"

#include <QDateTime>
#include <cmath>
#include <memory>
#include <optional>

namespace platform::db::sqlite {
namespace {

using SessionBox = std::shared_ptr<SqliteSession>;

// The user data is the address of the box, not of the session, hence the double dereference. The
// box must therefore live as long as the registration.
SqliteSession& sessionOf(sqlite3_context* context)
{
    return **static_cast<SessionBox*>(sqlite3_user_data(context));
}

void reportError(sqlite3_context* context, const QString& message)
{
    const QByteArray text = message.toUtf8();
    // SQLite copies the message, so the local byte array may go away afterwards.
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

// Wraps a function body so that exceptions become SQL errors.
template <typename Body>
void guarded(sqlite3_context* context, Body body)
{
    // SQLite calls these functions from C code, through which an exception must not unwind.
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
// Numbers come out in SQLite's own text form and NULL as an empty string. Passing the byte length
// avoids relying on a terminator.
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
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone when this function returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* context, double value)
{
    // Whole results become integers, so 4.0 is returned as 4. The bound lies just under 2^53,
    // about 9.007e15, up to which a double holds every whole number exactly, and it keeps the cast
    // within 64 bits. Larger values and infinities stay floating point.
    if (value == std::trunc(value) && std::fabs(value) < 9e15)
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(context, value);
}

// A date is text in the canonical form (date_text.h), read by position without a copy.
std::optional<DateValue> dateOf(sqlite3_value* value)
{
    // Only text can be a date, so a number such as 20240101 is never taken for one.
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return parseDateText(text, sqlite3_value_bytes(value));
}

DateValue requireDate(sqlite3_value* value)
{
    const auto date = dateOf(value);
    if (!date)
        throw std::runtime_error(QStringLiteral("'%1' is not a date").arg(textOf(value)).toStdString());
    return *date;
}

void resultDate(sqlite3_context* context, DateValue value)
{
    char text[kDateTextSize];
    if (!writeDateText(value, text))
        throw std::runtime_error("date out of range: the year must lie between 1 and 9999");
    // The text has a fixed size and goes with its length, without a terminator; SQLite copies it
    // because the buffer is on the stack.
    sqlite3_result_text(context, text, kDateTextSize, SQLITE_TRANSIENT);
}

// The masks of TO_CHAR and TO_DATE, read once per statement while the mask argument stays the same.
struct CompiledMasks {
    QString text;
    // Each form is built from text on first use, since the same mask argument can meet a date in
    // one row and a number in the next.
    std::optional<dialect::DateMask> date;
    std::optional<dialect::NumberMask> number;

    const dialect::DateMask& dateMask()
    {
        if (!date)
            date.emplace(text);
        return *date;
    }
    const dialect::NumberMask& numberMask()
    {
        if (!number)
            number.emplace(text);
        return *number;
    }
};

// The masks kept on argument `index` of the current call, or a fresh set to hand over to SQLite
// when the call is done (see keepMasks).
CompiledMasks& masksOf(sqlite3_context* context, int index, sqlite3_value* mask, std::unique_ptr<CompiledMasks>& fresh)
{
    // On a hit fresh stays empty, which tells keepMasks that there is nothing to hand over.
    if (auto* kept = static_cast<CompiledMasks*>(sqlite3_get_auxdata(context, index)))
        return *kept;
    fresh = std::make_unique<CompiledMasks>();
    fresh->text = mask ? textOf(mask) : QString::fromLatin1(dialect::kDefaultDateMask);
    return *fresh;
}

// SQLite keeps the masks while the argument is a constant and may free them at once otherwise,
// so this is the call's last use of them.
void keepMasks(sqlite3_context* context, int index, std::unique_ptr<CompiledMasks> fresh)
{
    if (fresh)
        sqlite3_set_auxdata(context, index, fresh.release(), [](void* masks) { delete static_cast<CompiledMasks*>(masks); });
}

// DECODE compares like the original: NULL matches NULL, numbers compare by value.
bool decodeEquals(sqlite3_value* a, sqlite3_value* b)
{
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b);
    // One number is enough to compare by value: 1 equals the text '1.0', and 1 against 'A' is
    // unequal rather than an error. Two texts compare as text, so '1' and '1.0' differ.
    if (isNumber(a) || isNumber(b)) {
        const auto x = numberOf(a);
        const auto y = numberOf(b);
        if (x && y)
            return *x == *y;
        return false;
    }
    return textOf(a) == textOf(b);
}

// Returns the session's address as an integer, which tells from SQL which living session the
// registered functions belong to.
void owner(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(reinterpret_cast<quintptr>(&sessionOf(context))));
}

// The server's clock: the session's fixed time when it has one, otherwise the local clock moved by
// the session's offset.
DateValue serverNow(SqliteSession& session)
{
    const StatementHandle clock = session.cached(QStringLiteral("SELECT fixed, offset_days FROM temp.quadrel_server_clock LIMIT 1"));
    double offsetDays = 0.0;
    if (sqlite3_step(clock.get()) == SQLITE_ROW) {
        // A NULL or empty fixed time has zero bytes and falls through to the offset, where 0.5
        // puts the clock twelve hours ahead. Without a row the offset stays 0.
        if (sqlite3_column_bytes(clock.get(), 0) > 0) {
            const auto fixed = parseDateText(reinterpret_cast<const char*>(sqlite3_column_text(clock.get(), 0)),
                                             sqlite3_column_bytes(clock.get(), 0));
            if (!fixed)
                throw std::runtime_error("the server clock's fixed time is not a date");
            return *fixed;
        }
        offsetDays = sqlite3_column_double(clock.get(), 1);
    }
    return DateValue::fromQDateTime(QDateTime::currentDateTime()).plusDays(offsetDays);
}

void sysdate(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, [&] { resultDate(context, serverNow(sessionOf(context))); });
}

void user(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, [&] {
        const StatementHandle users = sessionOf(context).cached(QStringLiteral("SELECT name FROM temp.quadrel_session_user LIMIT 1"));
        QString name;
        if (sqlite3_step(users.get()) == SQLITE_ROW)
            name = fromColumn(users.get(), 0).toString();
        // Without a session user the name comes from USER in the environment, then USERNAME, then
        // a fixed word. The result is upper-cased whatever its source.
        if (name.isEmpty())
            name = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("QUADREL")));
        resultText(context, name.toUpper());
    });
}

// What a call site of a stored function needs, worked out on its first call in a statement and kept
// while the routine's name stays the same argument.
struct CallSite {
    QString name;
    QString body;                                   // the routine's text, for error messages
    std::shared_ptr<const AdaptedProgram> program;  // the routine's body as SQLite text
    std::vector<int> parameterIndexes;              // per argument: the parameter's SQLite index, 0 for none
};

// Does the lookups and checks that need names once, so that call can bind each row's arguments by
// index. A failure throws before anything is kept, and the next call starts over.
std::unique_ptr<CallSite> resolveCall(SqliteSession& session, sqlite3_value* nameArgument, int arguments)
{
    auto site = std::make_unique<CallSite>();
    site->name = textOf(nameArgument).toUpper();
    const Routine* routine = session.catalog().routine(site->name);
    if (!routine || !routine->function)
        throw DatabaseError(QStringLiteral("function %1 is not declared").arg(site->name));
    // The count must match exactly; parameters have no default values here.
    if (arguments != routine->params.size())
        throw DatabaseError(QStringLiteral("wrong number or types of arguments in call to %1").arg(site->name));
    site->body = routine->body;
    site->program = session.adapter().adaptRoutine(*routine);
    // Only the first step of a function's program is used, so the adapted body must have one and
    // it must hold the SQL to run.
    const StatementHandle statement = session.cached(site->program->steps.front().sql);
    QStringList params;
    for (const QString& param : routine->params) {
        params.append(param.toLower());
        // The search uses the colon and lower case, so the adapted SQL must spell its parameters
        // that way. A parameter that the body does not mention gets index 0 and is not bound
        // later.
        site->parameterIndexes.push_back(sqlite3_bind_parameter_index(statement.get(), (u':' + params.back()).toUtf8().constData()));
    }
    // This is the reverse check: a name in the SQL that is no declared parameter would stay
    // unbound, and SQLite would silently read it as NULL.
    const int count = sqlite3_bind_parameter_count(statement.get());
    for (int i = 1; i <= count; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(statement.get(), i);
        const QString name = rawName ? QString::fromUtf8(rawName + 1).toLower() : QString::number(i);
        if (!params.contains(name))
            throw DatabaseError(QStringLiteral("no value for parameter '%1'").arg(name), site->body);
    }
    return site;
}

// Runs a stored function: argv[0] is the routine's name and the rest are its arguments, which is
// why argument i uses parameterIndexes[i - 1].
void call(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        SqliteSession& session = sessionOf(context);
        std::unique_ptr<CallSite> fresh;
        // The call site is kept on the name argument, so SQLite drops it when that argument may
        // change.
        auto* site = static_cast<CallSite*>(sqlite3_get_auxdata(context, 0));
        if (!site) {
            fresh = resolveCall(session, argv[0], argc - 1);
            site = fresh.get();
        }
        session.enterCall();
        // The destructor pairs enterCall with leaveCall even when preparing or stepping throws.
        struct Leave {
            SqliteSession& s;
            ~Leave() { s.leaveCall(); }
        } leave{session};
        {
            const StatementHandle statement = session.cached(site->program->steps.front().sql);
            for (int i = 1; i < argc; ++i)
                if (const int slot = site->parameterIndexes[std::size_t(i - 1)]; slot > 0)
                    sqlite3_bind_value(statement.get(), slot, argv[i]);
            const int rc = sqlite3_step(statement.get());
            // sqlite3_result_value copies the column, so the result outlives the statement, whose
            // handle ends with this inner scope.
            if (rc == SQLITE_ROW)
                sqlite3_result_value(context, sqlite3_column_value(statement.get(), 0));
            else if (rc == SQLITE_DONE)
                sqlite3_result_null(context);
            else
                throwError(session.db(), site->body, rc);
        }
        // This has to be the last use of site: on a first call it points into fresh, and SQLite
        // may delete the object at once when the name is not a constant.
        if (fresh)
            sqlite3_set_auxdata(context, 0, fresh.release(), [](void* kept) { delete static_cast<CallSite*>(kept); });
    });
}

void decode(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 3) {
        reportError(context, QStringLiteral("DECODE needs at least three arguments"));
        return;
    }
    // Search and result values come in pairs after the first argument. DECODE(x, 1, 'a', 2, 'b',
    // 'c') has six arguments, so i takes 1 and 3, and the even count marks argv[5], 'c', as the
    // default. With five arguments nothing is left over and a miss gives NULL.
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
    // The texts are joined as SQLite holds them (UTF-8), without a round trip through QString.
    QByteArray text;
    for (int i = 0; i < argc; ++i) {
        // NULL counts as empty text, so 'a' || NULL || 'b' gives 'ab'; SQLite's own operator would
        // return NULL.
        if (isNull(argv[i]))
            continue;
        // Floating-point values take the dialect's number form instead of SQLite's, which would
        // write 2.0 for a whole value.
        if (sqlite3_value_type(argv[i]) == SQLITE_FLOAT)
            text += dialect::numberText(sqlite3_value_double(argv[i])).toLatin1();
        else
            text.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
    }
    if (text.isEmpty())
        sqlite3_result_null(context);  // the empty string is NULL in the system's dialect
    else
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void toChar(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        // A NULL mask counts as no mask.
        const bool masked = argc > 1 && !isNull(argv[1]);
        if (!masked) {
            if (isNumber(argv[0]))
                resultText(context, dialect::numberText(sqlite3_value_double(argv[0])));
            else if (const auto date = dateOf(argv[0]))
                resultText(context, dialect::formatDate(*date, QLatin1String(dialect::kDefaultDateMask)));
            else
                resultText(context, textOf(argv[0]));
            return;
        }
        std::unique_ptr<CompiledMasks> fresh;
        CompiledMasks& masks = masksOf(context, 1, argv[1], fresh);
        // The value decides which kind of mask applies. Real numbers come first, then date text,
        // then text that reads as a number; any other text is returned unchanged and the mask is
        // ignored.
        if (isNumber(argv[0])) {
            resultText(context, masks.numberMask().format(sqlite3_value_double(argv[0])));
        } else if (const auto date = dateOf(argv[0])) {
            resultText(context, masks.dateMask().format(*date));
        } else if (const auto number = numberOf(argv[0])) {
            resultText(context, masks.numberMask().format(*number));
        } else {
            resultText(context, textOf(argv[0]));
        }
        // On a first call masks refers to the object in fresh, so the formatting must be finished
        // before it is handed over.
        keepMasks(context, 1, std::move(fresh));
    });
}

void toDate(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        const bool masked = argc > 1 && !isNull(argv[1]);
        std::unique_ptr<CompiledMasks> fresh;
        // A missing or NULL mask selects the default date mask.
        CompiledMasks& masks = masksOf(context, 1, masked ? argv[1] : nullptr, fresh);
        const dialect::DateMask& mask = masks.dateMask();
        // A value that is a date already goes through its text under the mask, as the original does.
        // What the mask leaves out comes from the server's date, as SYSDATE gives it.
        platform::fmt::Today today([&] { return serverNow(sessionOf(context)).date(); });
        const auto date = dateOf(argv[0]);
        resultDate(context, date ? mask.reparse(*date, today) : mask.parse(textOf(argv[0]), today));
        // Without a usable mask argument there is nothing to attach the default masks to, so they
        // are freed with fresh.
        if (masked)
            keepMasks(context, 1, std::move(fresh));
    });
}

void toNumber(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const auto number = numberOf(argv[0]);
    // Text that is not a number is an error here, whereas SQLite's own CAST would turn it into 0.
    if (!number) {
        reportError(context, QStringLiteral("invalid number"));
        return;
    }
    resultNumber(context, *number);
}

// TRUNC of a date to the unit of a date mask element.
DateValue truncated(DateValue value, const QString& unit)
{
    // The unit is compared exactly, so the caller must pass it trimmed and in upper case.
    const QDate day = value.date();
    const auto in = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (unit == QLatin1String(name))
                return true;
        return false;
    };
    if (in({"DD", "DDD", "J"}))
        return value.startOfDay();
    if (in({"MM", "MON", "MONTH", "RM"}))
        return DateValue::fromParts(day.year(), day.month(), 1);
    if (in({"YYYY", "SYYYY", "YYY", "YY", "Y", "YEAR", "SYEAR"}))
        return DateValue::fromParts(day.year(), 1, 1);
    // Integer division finds the quarter's first month: for August (8 - 1) / 3 * 3 + 1 = 7, so the
    // date becomes 1 July.
    if (unit == QLatin1String("Q"))
        return DateValue::fromParts(day.year(), (day.month() - 1) / 3 * 3 + 1, 1);
    // Qt counts Monday as 1 and Sunday as 7. The remainder makes Sunday 0, so a Sunday stays put
    // and a Wednesday goes back three days.
    if (in({"DAY", "DY", "D"}))  // the week starts on Sunday
        return DateValue::fromDate(day.addDays(-(day.dayOfWeek() % 7)));
    // Weeks start on Monday here: a Wednesday moves by 1 - 3 = -2 days, a Sunday by -6.
    if (unit == QLatin1String("IW"))
        return DateValue::fromDate(day.addDays(1 - day.dayOfWeek()));
    // Integer division drops the smaller units: 13:45:30 is second 49530, which becomes 46800
    // (13:00) for the hour and 49500 (13:45) for the minute.
    if (in({"HH", "HH12", "HH24"}))
        return DateValue::fromDate(day, value.secondOfDay() / 3600 * 3600);
    if (unit == QLatin1String("MI"))
        return DateValue::fromDate(day, value.secondOfDay() / 60 * 60);
    throw std::runtime_error(QStringLiteral("date format '%1' is not supported by TRUNC").arg(unit).toStdString());
}

void trunc(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        // Dates are tested first because they arrive as text that does not parse as a number.
        // Without a unit the time of day is dropped.
        if (const auto date = dateOf(argv[0])) {
            if (argc > 1 && !isNull(argv[1]))
                resultDate(context, truncated(*date, textOf(argv[1]).trimmed().toUpper()));
            else
                resultDate(context, date->startOfDay());
            return;
        }
        const auto number = numberOf(argv[0]);
        if (!number)
            throw std::runtime_error("invalid number");
        const int digits = argc > 1 && !isNull(argv[1]) ? sqlite3_value_int(argv[1]) : 0;
        // Digits shift the cut: 12.345 with 2 is scaled to 1234.5, cut to 1234 and returned as
        // 12.34. Negative digits cut left of the point, so 127 with -1 gives 120. Truncation goes
        // toward zero, so -1.7 becomes -1.
        const double scale = std::pow(10.0, digits);
        resultNumber(context, std::trunc(*number * scale) / scale);
    });
}

// QString also converts letters beyond ASCII, which SQLite's built-in upper leaves alone by
// default.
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

// Shared by LPAD and RPAD; left chooses the side that is filled. Any NULL argument gives NULL.
void pad(sqlite3_context* context, int argc, sqlite3_value** argv, bool left)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = sqlite3_value_type(argv[0]) == SQLITE_FLOAT ? dialect::numberText(sqlite3_value_double(argv[0])) : textOf(argv[0]);
    const int width = sqlite3_value_int(argv[1]);
    const QString filler = argc > 2 ? textOf(argv[2]) : QStringLiteral(" ");
    // An empty filler must stop here, because the loop below would never reach its length with it.
    if (width <= 0 || filler.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    // Text that is too long loses its right end for both functions: 'abcdef' padded to 4 gives
    // 'abcd'.
    if (text.size() >= width) {
        resultText(context, text.left(width));
        return;
    }
    QString padding;
    // Whole fillers are added until there is enough, then the excess is cut off. Padding '7' on
    // the left to 4 with 'ab' needs three characters: 'abab' is cut to 'aba' and the result is
    // 'aba7'.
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
    // A zero divisor returns the first operand, as Oracle's MOD does. fmod keeps the sign of the
    // first operand, so MOD(-7, 3) is -1.
    resultNumber(context, *b == 0 ? *a : std::fmod(*a, *b));
}

void addMonths(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) {
            sqlite3_result_null(context);
            return;
        }
        const DateValue date = requireDate(argv[0]);
        const QDate day = date.date();
        // Qt shortens a day that the target month lacks, so 31 January 2023 plus one month is 28
        // February.
        QDate moved = day.addMonths(sqlite3_value_int(argv[1]));
        // The other direction needs this step: 28 February 2023 plus one month would stay on the
        // 28th, but as the last day of its month it moves to 31 March.
        if (day.day() == day.daysInMonth())  // last day stays last day
            moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
        resultDate(context, DateValue::fromDate(moved, date.secondOfDay()));
    });
}

void lastDay(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        const DateValue date = requireDate(argv[0]);
        const QDate day = date.date();
        // Only the day changes; the time of day is carried over.
        resultDate(context, DateValue::fromDate(QDate(day.year(), day.month(), day.daysInMonth()), date.secondOfDay()));
    });
}

// Oracle's + and - : a date moves by a number of days (fractions move the time of day), two dates
// give the days between them, anything else is arithmetic on numbers; text that is neither is an error.
void addOrSubtract(sqlite3_context* context, sqlite3_value** argv, bool subtract)
{
    sqlite3_value* left = argv[0];
    sqlite3_value* right = argv[1];
    if (isNull(left) || isNull(right)) {
        sqlite3_result_null(context);
        return;
    }
    const int leftType = sqlite3_value_type(left);
    const int rightType = sqlite3_value_type(right);
    // Two integers are computed in 64 bits, which stays exact where a double would round. The
    // builtins return true on overflow, and the pair then falls through to the floating-point
    // branch.
    if (leftType == SQLITE_INTEGER && rightType == SQLITE_INTEGER) {
        const sqlite3_int64 a = sqlite3_value_int64(left);
        const sqlite3_int64 b = sqlite3_value_int64(right);
        sqlite3_int64 result = 0;
        if (!(subtract ? __builtin_sub_overflow(a, b, &result) : __builtin_add_overflow(a, b, &result))) {
            sqlite3_result_int64(context, result);
            return;
        }
    }
    if (isNumber(left) && isNumber(right)) {
        const double a = sqlite3_value_double(left);
        const double b = sqlite3_value_double(right);
        sqlite3_result_double(context, subtract ? a - b : a + b);
        return;
    }
    // From here at least one operand is text, so it may be a date. Dates are tried before numbers,
    // and errors are thrown, which is why only this part is guarded.
    guarded(context, [&] {
        const auto leftDate = dateOf(left);
        const auto rightDate = dateOf(right);
        if (leftDate && rightDate) {
            if (!subtract)
                throw std::runtime_error("a date cannot be added to a date");
            resultNumber(context, leftDate->daysSince(*rightDate));
            return;
        }
        // Number plus date is allowed, number minus date is not; the case of two dates has already
        // returned.
        if (rightDate && subtract)
            throw std::runtime_error("a date cannot be subtracted from a number");
        if (leftDate || rightDate) {
            // The operand that is not the date counts as days, and numeric text is accepted too:
            // adding '1.5' moves the date by a day and twelve hours.
            const auto days = numberOf(leftDate ? right : left);
            if (!days)
                throw std::runtime_error("invalid number");
            const DateValue date = leftDate ? *leftDate : *rightDate;
            resultDate(context, date.plusDays(subtract ? -*days : *days));
            return;
        }
        const auto a = numberOf(left);
        const auto b = numberOf(right);
        if (!a || !b)
            throw std::runtime_error("invalid number");
        resultNumber(context, subtract ? *a - *b : *a + *b);
    });
}

// The right operand of "/", passed through unless it is zero.
void divisor(sqlite3_context* context, int, sqlite3_value** argv)
{
    // SQLite's own division by zero yields NULL, while Oracle raises an error, so zero is caught
    // before the division. NULL and text that is not a number pass through unchanged.
    if (!isNull(argv[0])) {
        const auto number = numberOf(argv[0]);
        if (number && *number == 0) {
            reportError(context, QStringLiteral("divisor is equal to zero"));
            return;
        }
    }
    sqlite3_result_value(context, argv[0]);
}

void add(sqlite3_context* context, int, sqlite3_value** argv) { addOrSubtract(context, argv, false); }
void subtract(sqlite3_context* context, int, sqlite3_value** argv) { addOrSubtract(context, argv, true); }

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

struct FunctionSpec {
    const char* name;
    int arguments;  // -1: any number
    Function function;
    // Sets SQLITE_DETERMINISTIC, which lets SQLite evaluate a call with constant arguments once
    // per statement. The owner, clock, user and stored-function entries are false because their
    // results depend on the session.
    bool deterministic;
};

// The order matters: unregisterSqlFunctions matches boxes to entries by position. A name is listed
// once per accepted argument count because SQLite registers each count separately.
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
    {"quadrel_add", 2, add, true},
    {"quadrel_subtract", 2, subtract, true},
    {"quadrel_divisor", 1, divisor, true},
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
        // SQLite stores the raw address of the box. Each registration has its own, so one that
        // cannot be withdrawn can be kept without the others.
        auto box = std::make_unique<SessionBox>(session);
        const QByteArray name = localFunctionName(QLatin1String(entry.name)).toUtf8();
        const int rc = sqlite3_create_function_v2(db, name.constData(), entry.arguments, flags, box.get(), entry.function,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            RegisteredFunctions stillRegistered;
            unregisterSqlFunctions(db, registered, stillRegistered);
            // SQLite still holds these (a statement was running): they must never dangle.
            for (auto& kept : stillRegistered)
                (void)kept.release();
            throwError(db, QStringLiteral("registering %1").arg(QString::fromUtf8(name)), rc);
        }
        // A box is added only after its registration succeeded, so the list always matches the
        // leading entries of kFunctions, and a failure midway undoes just those.
        registered.push_back(std::move(box));
    }
    // Oracle's LIKE tells upper from lower case.
    exec(db, QStringLiteral("PRAGMA case_sensitive_like = ON"));
    return registered;
}

void unregisterSqlFunctions(sqlite3* db, RegisteredFunctions& registered, RegisteredFunctions& stillRegistered)
{
    std::size_t index = 0;
    for (const FunctionSpec& entry : kFunctions) {
        // After a partial registration the list is shorter than the table, and the entries beyond
        // it were never registered.
        if (index == registered.size())
            break;
        // Null callbacks delete a function, but only the one with the same name, argument count
        // and encoding, so these must agree with the registration.
        const int rc = sqlite3_create_function_v2(db, localFunctionName(QLatin1String(entry.name)).toUtf8().constData(),
                                                  entry.arguments, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
        // While another statement on the connection is running SQLite refuses to drop a
        // function: its box must outlive the registration, so it goes to the caller's keeping.
        if (rc != SQLITE_OK)
            stillRegistered.push_back(std::move(registered[index]));
        // The index advances after a refusal too, which keeps boxes and entries in step.
        ++index;
    }
    // Boxes moved to stillRegistered left null pointers behind, so this frees only those whose
    // registration is gone.
    registered.clear();
}

// Frees the boxes without asking SQLite, so it may be called only when no registration can use
// them any more, for example after an own connection was closed.
void releaseSqlFunctions(RegisteredFunctions& registered)
{
    registered.clear();
}

} // namespace platform::db::sqlite
