#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>

namespace platform::ui {

// Built-in texts of the grid and editor widgets in the languages of a translation file.
//
// File format (text as platform::files::TextLines reads it: a byte-order mark decides the
// encoding of the whole file; without one, each line is UTF-8 when its bytes are, otherwise
// Windows-1252; LF, CR LF and CR each end a line):
//   ; a comment line (also "#")
//   [Portuguese]          one section per language, in the order they are numbered (0, 1, ...)
//   GridNoData=Sem dados  key=value lines: a built-in text's key and its translation
//
// Keys and section names are trimmed; the value is everything after the first "=", trimmed,
// with "\n", "\t" and "\\" standing for a line break, a tab and a backslash; a double quote is
// part of the text wherever it stands (a text may be shown in quotes). A section
// named twice adds to the first one. Blank lines, lines without "=" (a "[name" without its
// closing bracket among them) and lines before the first section are ignored.
//
// Until activate() the widgets keep their built-in texts: text() returns the fallback.
class Localizer {
public:
    // Replaces whatever was loaded; throws std::runtime_error, naming the file, when it cannot
    // be read, is not a regular file, is larger than 8 MiB (counted as it is read), or has a line
    // that breaks the encoding its byte-order mark names or holds a zero character (naming the
    // first such line); what was loaded then stays.
    void loadFromFile(const QString& path);
    void loadFromString(const QString& content);

    QStringList languages() const;
    int languageCount() const;

    // 0-based; an index past the last language selects the last one, a negative one the first.
    void selectLanguage(int index);
    int selectedLanguage() const;

    void activate();
    void deactivate();
    bool isActive() const;

    // The selected language's text for key while active; otherwise, or when the language has
    // no such key, the fallback.
    QString text(const QString& key, const QString& fallback) const;

private:
    void loadLines(const QList<QStringView>& lines);

    QStringList languages_;
    // The texts of every language in one table, by the language's index and the key: a file may
    // hold very many languages of a few texts each.
    QHash<std::pair<qsizetype, QString>, QString> texts_;
    int selected_ = 0;
    bool active_ = false;
};

// The localizer whose texts the grid and editor widgets show in place of their built-in ones;
// the library's data module installs its own. nullptr (the start) leaves the built-in texts.
void setWidgetLocalizer(const Localizer* localizer);
const Localizer* widgetLocalizer();
// The installed localizer's text for key (see Localizer::text), or the fallback.
QString widgetText(const QString& key, const QString& fallback);

} // namespace platform::ui
