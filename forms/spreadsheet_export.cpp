/*
 * Writes the rows of a query to an xlsx workbook, with the field names in row 0 and the data from
 * row 1. The workbook is assembled in a memory file, closed there, and only then copied to the
 * target and committed. Each cell goes through writeByValueType or writeByText, depending on the
 * options, and both end in a number, a date, a text or an empty cell. Library errors become
 * exceptions in check, which abandon the export before the target is committed.
 */
#include "forms/spreadsheet_export.h"

#include "platform/format/variant_number.h"

#include "platform/db/date_text.h"
#include "platform/files/memory_file.h"
#include "platform/files/whole_file.h"
#include "platform/db/query.h"
#include "platform/format/date_conversion.h"
#include "platform/format/number_conversion.h"

#include <QFile>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace quadrel::spreadsheet {

namespace {

// Closes the workbook when an exception ends the export early, which also frees it. The result of
// that close is ignored, since the first error is already on its way to the caller.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const
    {
        if (workbook)
            workbook_close(workbook);
    }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookCloser>;

void check(lxw_error error, const char* what)
{
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

lxw_datetime toLxw(const QDate& date, const QTime& time)
{
    // The library takes seconds as a fraction, so 7 seconds and 250 milliseconds become 7.25.
    return lxw_datetime{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                        time.second() + time.msec() / 1000.0};
}

// Both formats belong to the workbook and are valid only until it is closed.
struct Formats {
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
};

// A date and a time of day go to the cell as they are, with no time zone: a day whose midnight
// the local zone skips keeps its midnight, and a day the zone skips whole keeps its date.
void writeDate(lxw_worksheet* sheet, int row, int column, const QDate& date, const QTime& time, const Formats& formats)
{
    lxw_datetime cell = toLxw(date, time);
    // A time of exactly midnight counts as no time: 5 March 2024 00:00 shows as 05/03/2024, and
    // 14:30 on that day as 05/03/2024 14:30:00.
    lxw_format* format = time == QTime(0, 0) ? formats.date : formats.dateTime;
    check(worksheet_write_datetime(sheet, row, column, &cell, format), "Cannot write a date cell");
}

void writeText(lxw_worksheet* sheet, int row, int column, const QString& text)
{
    if (text.isEmpty())
        return; // an empty cell
    const QByteArray utf8 = text.toUtf8();
    check(worksheet_write_string(sheet, row, column, utf8.constData(), nullptr), "Cannot write a text cell");
}

// Lets the type of the value decide the cell, so a text of digits is not turned into a number
// here. The numeric check comes first, and types without a case of their own are written as the
// field's text.
void writeByValueType(lxw_worksheet* sheet, int row, int column, const platform::db::Field& field,
                      const Formats& formats)
{
    if (field.isNull())
        return;
    const QVariant value = field.value();
    if (platform::fmt::holdsNumber(value)) {
        check(worksheet_write_number(sheet, row, column, value.toDouble(), nullptr), "Cannot write a number cell");
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        writeDate(sheet, row, column, value.toDate(), QTime(0, 0), formats);
        return;
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        writeDate(sheet, row, column, dateTime.date(), dateTime.time(), formats);
        return;
    }
    case QMetaType::QString:
        // Some date values arrive as text; those that parseDateText recognises become real date
        // cells, and other strings are written unchanged.
        if (const auto date = platform::db::parseDateText(value.toString())) {
            writeDate(sheet, row, column, date->date(), date->time(), formats);
            return;
        }
        break;
    default:
        break;
    }
    writeText(sheet, row, column, field.asString());
}

// Lets the text decide the cell: a text field that reads as a number is stored as one. Number is
// tried before date, so a text that could be either becomes a number. Blank text skips both
// attempts.
void writeByText(lxw_worksheet* sheet, int row, int column, const platform::db::Field& field,
                 const Formats& formats)
{
    const QVariant value = field.value();
    const QString text = field.asString();
    double number = 0;
    platform::fmt::DateTime date;
    if (platform::fmt::holdsNumber(value)) // a number field's text is a number in any format
        check(worksheet_write_number(sheet, row, column, value.toDouble(), nullptr), "Cannot write a number cell");
    else if (!text.trimmed().isEmpty() && platform::fmt::tryStrToFloat(text, number))
        check(worksheet_write_number(sheet, row, column, number, nullptr), "Cannot write a number cell");
    else if (!text.trimmed().isEmpty() && platform::fmt::tryStrToDateTime(text, date))
        writeDate(sheet, row, column, date.date(), date.time(), formats);
    else
        writeText(sheet, row, column, text);
}

} // namespace

void writeQueryWorkbook(platform::db::Query& query, const QString& path, const WorkbookOptions& options)
{
    if (path.trimmed().isEmpty())
        throw std::runtime_error("No file name was given for the workbook");
    // The workbook library writes only to a file it opens by name and says no more than that a
    // write failed: it assembles the workbook in memory, and the whole-file writer takes it to
    // the target, naming the cause of any failure there.
    platform::files::WholeFileWriter file(path);
    // Declared before the workbook on purpose: locals are destroyed in reverse order, so on an
    // exception the workbook is closed while the memory file it writes to still exists.
    platform::files::MemoryFile assembled;
    const QByteArray fileName = QFile::encodeName(assembled.path());
    WorkbookPtr workbook(workbook_new(fileName.constData()));
    if (!workbook)
        throw std::runtime_error("Cannot create the workbook " + path.toStdString());
    const QByteArray sheetName = options.sheetName.toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.constData());
    if (!sheet)
        throw std::runtime_error("Cannot add the worksheet " + options.sheetName.toStdString());

    // A null name lets the library choose the default sheet name.
    for (int extra = 0; extra < options.emptySheetsAfter; ++extra)
        if (!workbook_add_worksheet(workbook.get(), nullptr))
            throw std::runtime_error("Cannot add an empty worksheet");

    Formats formats;
    formats.date = workbook_add_format(workbook.get());
    format_set_num_format(formats.date, "dd/mm/yyyy");
    formats.dateTime = workbook_add_format(workbook.get());
    format_set_num_format(formats.dateTime, "dd/mm/yyyy hh:mm:ss");

    // With 3 fields in the query, a columnCount of 5 gives 3 columns, 2 gives 2, and 0 gives all
    // 3.
    const int columns = options.columnCount > 0 ? std::min(options.columnCount, query.fieldCount())
                                                : query.fieldCount();
    const QStringList names = query.fieldNames();
    std::vector<int> widths(columns, 0);
    // Widths are in characters and only grow. A header of 4 characters sets 4 + 3 = 7; a value of
    // 7 then changes nothing, while one of 12 sets 12 + 10 = 22. The margin spares a new sizing
    // for each slightly longer value.
    const auto widen = [&](int column, int length, int extra) {
        if (options.widenColumns && widths[column] < length) {
            widths[column] = length + extra;
            check(worksheet_set_column(sheet, column, column, widths[column], nullptr), "Cannot size a column");
        }
    };

    // Rewinds the query so that rows already passed are exported too; afterwards the query is left
    // at its end.
    query.first();
    if (options.headerWithoutRows || !query.eof())
        for (int column = 0; column < columns; ++column) {
            widen(column, int(names.at(column).size()), 3);
            writeText(sheet, 0, column, names.at(column));
        }

    // Numbering starts at 1 even when there are no rows, as row 0 is kept for the header.
    for (int row = 1; !query.eof(); query.next(), ++row) {
        for (int column = 0; column < columns; ++column) {
            const platform::db::Field field = query.field(column);
            if (!field.isNull())
                widen(column, int(field.asString().size()), 10);
            if (options.typing == CellTyping::ByValueType)
                writeByValueType(sheet, row, column, field, formats);
            else
                writeByText(sheet, row, column, field, formats);
        }
    }

    // Cleared so that a value left by an earlier call is not reported as the cause of a failed
    // close.
    errno = 0;
    // The pointer gives up ownership first, because workbook_close frees the workbook even when it
    // fails and the closer must not close it a second time. Its result has to be checked, since
    // the library writes the file contents only at this point.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) {
        // A file operation that failed inside the library left its cause in errno.
        const int cause = errno;
        throw platform::files::FileError(path, cause != 0 ? QString::fromLocal8Bit(std::strerror(cause))
                                                          : QString::fromUtf8(lxw_strerror(closed)));
    }
    // Reached only with a complete workbook; if the copy throws, commit is not called.
    assembled.copyTo(file);
    file.commit();
}

} // namespace quadrel::spreadsheet
