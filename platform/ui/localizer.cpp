#include "platform/ui/localizer.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace platform::ui {

namespace {

const Localizer*& installedLocalizer()
{
    static const Localizer* localizer = nullptr;
    return localizer;
}

QString unescaped(const QString& value)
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

} // namespace

void Localizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the translation file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    loadFromString(QString::fromUtf8(file.readAll()));
}

void Localizer::loadFromString(const QString& content)
{
    QList<Language> languages;
    qsizetype current = -1; // index: appending may move the languages
    for (QString line : content.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            auto existing = std::find_if(languages.begin(), languages.end(),
                                         [&](const Language& language) { return language.name == name; });
            if (existing == languages.end()) {
                languages.append(Language{name, {}});
                current = languages.size() - 1;
            } else {
                current = existing - languages.begin();
            }
            continue;
        }
        const qsizetype separator = line.indexOf(u'=');
        if (current < 0 || separator <= 0)
            continue;
        languages[current].texts.insert(line.left(separator).trimmed(), unescaped(line.mid(separator + 1).trimmed()));
    }
    languages_ = std::move(languages);
    selected_ = std::clamp(selected_, 0, std::max(0, int(languages_.size()) - 1));
}

QStringList Localizer::languages() const
{
    QStringList names;
    for (const Language& language : languages_)
        names.append(language.name);
    return names;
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
    const auto& texts = languages_.at(selected_).texts;
    const auto found = texts.constFind(key);
    return found == texts.constEnd() ? fallback : found.value();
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
