#include "platform/ui/localizer.h"

#include "platform/files/file_to_read.h"
#include "platform/files/utf8_text.h"

#include <QFile>
#include <QHash>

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

// The offset of the first byte that is not part of UTF-8 text (a zero byte included), or -1.
qsizetype firstInvalidTextByte(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    const qsizetype broken = files::firstInvalidUtf8Byte(QByteArrayView(bytes).first(zero < 0 ? bytes.size() : zero));
    return broken >= 0 ? broken : zero;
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
    const qsizetype invalid = firstInvalidTextByte(bytes);
    if (invalid >= 0)
        throw refuse("line " + std::to_string(bytes.left(invalid).count('\n') + 1) + " is not UTF-8 text");
    loadFromString(QString::fromUtf8(bytes));
}

void Localizer::loadFromString(const QString& content)
{
    QStringList languages;
    QHash<std::pair<qsizetype, QString>, QString> texts;
    QHash<QString, qsizetype> byName; // a file may hold very many sections: none is searched for
    qsizetype current = -1;
    const QStringView text(content);
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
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
