#include "platform/ui/localizer.h"

#include "platform/files/file_to_read.h"
#include "platform/files/utf8_text.h"
#include "platform/files/windows_1252.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace platform::ui {

namespace {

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
        if (c != u'\\' || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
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

// What ends the lines of a text: LF, after which a CR before it is trimmed away with the line's
// blanks; in a text without LF but with CR (old Mac systems), CR.
QChar lineEndOf(QStringView text)
{
    return !text.contains(u'\n') && text.contains(u'\r') ? u'\r' : u'\n';
}

// The index of the first UTF-16 code unit of `text` that is half a surrogate pair without its
// other half, or -1.
qsizetype firstUnpairedSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return i;
    }
    return -1;
}

// The text of a translation file. A byte-order mark decides UTF-8 or UTF-16 (either byte order);
// without one the file is UTF-8 when its bytes are, and otherwise Windows-1252, the code page such
// files were written in on Windows. A file is no text when it breaks the encoding its mark names
// or holds a zero character: `refuse` is then thrown with the cause, naming the line of the first
// fault.
template <class Refuse>
QString translationText(const QByteArray& bytes, const Refuse& refuse)
{
    QString text;
    qsizetype broken = -1; // the first fault of the encoding, in code units of `text`
    const char* encoding = "UTF-8";
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes); // without its mark
        // Counted in characters of the text, as its lines are: the bytes before the fault may hold
        // characters of several bytes.
        if (const qsizetype at = files::firstInvalidUtf8Byte(bytes); at >= 0)
            broken = QString::fromUtf8(QByteArrayView(bytes).first(at)).size();
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool littleEndian = bytes.startsWith("\xFF\xFE");
        encoding = littleEndian ? "UTF-16LE" : "UTF-16BE";
        const QByteArrayView utf16 = QByteArrayView(bytes).sliced(2);
        QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::ConvertInitialBom);
        text = decoder.decode(utf16);
        broken = firstUnpairedSurrogate(text);
        if (broken < 0 && utf16.size() % 2 != 0) // a last byte without its pair
            broken = text.size();
    } else if (files::firstInvalidUtf8Byte(bytes) < 0) {
        text = QString::fromUtf8(bytes);
    } else {
        text = files::fromWindows1252(bytes);
    }
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    const bool zeroFirst = zero >= 0 && (broken < 0 || zero < broken);
    if (broken < 0 && zero < 0)
        return text;
    const qsizetype fault = std::min(zeroFirst ? zero : broken, text.size());
    const std::string line = std::to_string(QStringView(text).first(fault).count(lineEndOf(text)) + 1);
    throw refuse(zeroFirst ? "line " + line + " holds a zero character" : "line " + line + " is not " + encoding + " text");
}

} // namespace

void Localizer::loadFromFile(const QString& path)
{
    const auto refuse = [&](const std::string& cause) {
        return std::runtime_error("Cannot read the translation file " + path.toStdString() + ": " + cause);
    };
    // A pipe in its place is refused rather than waited on.
    const files::FileToRead file = [&] {
        try {
            return files::FileToRead(path);
        } catch (const files::FileToRead::Refused& refused) {
            throw refuse(refused.what());
        }
    }();
    const auto tooLarge = [&] {
        return refuse("it is larger than " + std::to_string(kMostBytes / (1024 * 1024)) + " MiB");
    };
    if (file.size() > kMostBytes)
        throw tooLarge();
    QByteArray bytes;
    QByteArray chunk(qsizetype(64 * 1024), Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(file.descriptor(), chunk.data(), size_t(chunk.size()));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw refuse(std::strerror(errno));
        if (read == 0)
            break;
        if (bytes.size() + read > kMostBytes) // grown since it was measured
            throw tooLarge();
        bytes.append(chunk.constData(), read);
    }
    loadFromString(translationText(bytes, refuse));
}

void Localizer::loadFromString(const QString& content)
{
    QStringList languages;
    QHash<std::pair<qsizetype, QString>, QString> texts;
    QHash<QString, qsizetype> byName; // a file may hold very many sections: none is searched for
    qsizetype current = -1;
    const QStringView text(content);
    const QChar lineEnd = lineEndOf(text);
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(lineEnd, start);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.sliced(1, line.size() - 2).trimmed().toString();
            current = byName.value(name, -1);
            if (current < 0) {
                current = languages.size();
                byName.insert(name, current);
                languages.append(name);
            }
            continue;
        }
        const qsizetype separator = line.indexOf(u'=');
        if (current < 0 || separator <= 0)
            continue;
        texts.insert({current, line.first(separator).trimmed().toString()},
                     unescaped(line.sliced(separator + 1).trimmed()));
    }
    languages_ = std::move(languages);
    texts_ = std::move(texts);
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
    if (!active_ || selected_ >= languages_.size())
        return fallback;
    const auto found = texts_.constFind({selected_, key});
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
