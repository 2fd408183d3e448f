/*
 * Parses sections of key=value lines into one table keyed by language index and key, and looks up
 * widget texts in it. Both loaders end in loadLines, which builds new tables aside and swaps them
 * in at the end. A lookup through widgetText needs an installed localizer that is active and has
 * the key; if one of these fails, the caller's fallback comes back.
 */
#include "platform/ui/localizer.h"

#include "platform/files/file_to_read.h"
#include "platform/files/ini_line.h"
#include "platform/files/text_lines.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform::ui {

namespace {

// Returns a reference to the one shared pointer so that the setter can assign through it. The
// localizer is not owned and must outlive its installation.
const Localizer*& installedLocalizer()
{
    static const Localizer* localizer = nullptr;
    return localizer;
}

QString unescaped(QStringView value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone backslash at the end of the value has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        // An unknown pair stays whole: the \d in C:\data keeps its backslash, while the \t in
        // C:\temp becomes a tab.
        const QChar next = value.at(++i);
        if (next == u'n')
            result.append(u'\n');
        else if (next == u't')
            result.append(u'\t');
        else if (next == u'\\')
            result.append(u'\\');
        else
            result.append(c).append(next);
    }
    return result;
}

// Far above any real translation file (the grid and editor texts of a few languages take a few
// hundred kilobytes), and small enough to read at once.
constexpr qint64 kMostBytes = 8 * 1024 * 1024;

} // namespace

void Localizer::loadFromFile(const QString& path)
{
    // Builds the exception without throwing it, so that each failure below names the file in the
    // same way.
    const auto refuse = [&](const std::string& cause) {
        return std::runtime_error("Cannot read the translation file " + path.toStdString() + ": " + cause);
    };
    try {
        // A pipe in its place is refused rather than waited on.
        const std::unique_ptr<QFile> file = files::openFileToRead(path);
        files::TextLines lines(*file, {.mostFileBytes = kMostBytes});
        QStringList texts;
        while (lines.next()) {
            texts.append(lines.text());
            if (texts.constLast().contains(QChar(u'\0')))
                throw refuse("line " + std::to_string(lines.number()) + " holds a zero character");
        }
        // Parsing starts only after the whole file has been read, so a bad line further down
        // leaves the loaded texts untouched. The views point into texts, which must live until
        // loadLines returns.
        loadLines(QList<QStringView>(texts.cbegin(), texts.cend()));
    } catch (const files::FileToRead::Refused& refused) {
        throw refuse(refused.what());
    } catch (const files::TextFileError& error) {
        throw refuse(error.what());
    }
}

void Localizer::loadFromString(const QString& content)
{
    loadLines(files::splitLines(content));
}

void Localizer::loadLines(const QList<QStringView>& lines)
{
    QStringList languages;
    QHash<std::pair<qsizetype, QString>, QString> texts;
    QHash<QString, qsizetype> byName; // a file may hold very many sections: none is searched for
    qsizetype current = -1;
    for (const QStringView text : lines) {
        const files::IniLine line = files::iniLine(text);
        if (line.kind == files::IniLine::Kind::Section) {
            const QString name = line.name.toString();
            // A repeated section gets its old index back: [A], [B], [A] yields 0, 1, 0, and
            // languages_ holds two names.
            current = byName.value(name, -1);
            if (current < 0) {
                current = languages.size();
                byName.insert(name, current);
                languages.append(name);
            }
        } else if (line.kind == files::IniLine::Kind::Entry && current >= 0) {
            // A key repeated within a language replaces the earlier text.
            texts.insert({current, line.name.toString()}, unescaped(line.value));
        }
    }
    languages_ = std::move(languages);
    texts_ = std::move(texts);
    // The selection survives a reload where it can: index 2 becomes 1 when only two languages
    // remain. The inner max keeps the upper bound at 0 for an empty file, since std::clamp needs a
    // low bound no greater than the high one.
    selected_ = std::clamp(selected_, 0, std::max(0, int(languages_.size()) - 1));
}

QStringList Localizer::languages() const
{
    return languages_;
}

int Localizer::languageCount() const
{
    return int(languages_.size());
}

void Localizer::selectLanguage(int index)
{
    selected_ = std::clamp(index, 0, std::max(0, languageCount() - 1));
}

int Localizer::selectedLanguage() const
{
    return selected_;
}

void Localizer::activate()
{
    active_ = true;
}

void Localizer::deactivate()
{
    active_ = false;
}

bool Localizer::isActive() const
{
    return active_;
}

QString Localizer::text(const QString& key, const QString& fallback) const
{
    // With nothing loaded, selected_ is 0 and the size is 0, so the fallback is returned.
    if (!active_ || selected_ >= languages_.size())
        return fallback;
    const auto found = texts_.constFind({selected_, key});
    // A key present with an empty value returns the empty text, not the fallback.
    return found == texts_.constEnd() ? fallback : found.value();
}

void setWidgetLocalizer(const Localizer* localizer)
{
    installedLocalizer() = localizer;
}

const Localizer* widgetLocalizer()
{
    return installedLocalizer();
}

QString widgetText(const QString& key, const QString& fallback)
{
    const Localizer* localizer = installedLocalizer();
    return localizer ? localizer->text(key, fallback) : fallback;
}

} // namespace platform::ui
