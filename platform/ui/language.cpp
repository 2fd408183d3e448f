/*
 * Spreads one language number from a dispatcher to its translators, which write the matching texts
 * into object properties and call their appliers. Both sides hold each other through QPointer, so
 * either may be destroyed first. Texts are applied when they are added, when a translator is
 * linked and on each later change, so the order of these calls does not matter.
 */
#include "platform/ui/language.h"

#include <QVariant>

namespace platform::ui {

namespace {
const QStringList kLanguages = {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};

int checkedLanguage(int language)
{
    // Numbers start at 1, so 0, 4 and negative values all become 1.
    return language >= 1 && language <= kLanguages.size() ? language : 1;
}
} // namespace

LanguageDispatcher::LanguageDispatcher(QObject* parent)
    : QObject(parent)
{
}

LanguageDispatcher::~LanguageDispatcher() = default;

QStringList LanguageDispatcher::languages() const
{
    return kLanguages;
}

int LanguageDispatcher::activeLanguage() const
{
    return active_;
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    active_ = checkedLanguage(language);
    // Translators destroyed since the last change have left null pointers, which are dropped here.
    translators_.removeAll(nullptr);
    // A translator may unlink itself while the language changes; walk a copy.
    const QList<QPointer<Translator>> linked = translators_;
    for (const QPointer<Translator>& translator : linked) {
        if (translator)
            translator->setLanguage(active_);
    }
    // Emitted after the loop, so slots find the linked translators already switched.
    emit activeLanguageChanged(active_);
}

void LanguageDispatcher::link(Translator* translator)
{
    if (!translator)
        return;
    if (!isLinked(translator))
        translators_.append(translator);
    // Linking twice adds no second entry but applies the active language again.
    translator->setLanguage(active_);
}

void LanguageDispatcher::unlink(Translator* translator)
{
    translators_.removeAll(translator);
}

bool LanguageDispatcher::isLinked(const Translator* translator) const
{
    for (const QPointer<Translator>& linked : translators_) {
        if (linked == translator)
            return true;
    }
    return false;
}

Translator::Translator(QObject* owner)
    : QObject(owner)
{
}

Translator::~Translator()
{
    // The dispatcher may already be gone, in which case there is nothing to leave.
    if (dispatcher_)
        dispatcher_->unlink(this);
}

void Translator::add(QObject* target, const char* property, QStringList perLanguage)
{
    Entry entry{target, QByteArray(property), std::move(perLanguage)};
    apply(entry);
    entries_.append(std::move(entry));
}

void Translator::addApplier(std::function<void(int language)> apply)
{
    apply(language_);
    appliers_.append(std::move(apply));
}

void Translator::setLanguage(int language)
{
    language_ = checkedLanguage(language);
    for (const Entry& entry : entries_)
        apply(entry);
    for (const auto& applier : appliers_)
        applier(language_);
}

int Translator::language() const
{
    return language_;
}

void Translator::linkTo(LanguageDispatcher& dispatcher)
{
    // The old dispatcher is left first, so that a translator follows one dispatcher at a time.
    if (dispatcher_ && dispatcher_ != &dispatcher)
        dispatcher_->unlink(this);
    dispatcher_ = &dispatcher;
    dispatcher.link(this);
}

void Translator::apply(const Entry& entry) const
{
    // A target destroyed since add() is skipped; its entry stays in the list.
    if (!entry.target || entry.perLanguage.isEmpty())
        return;
    const int index = language_ - 1;
    // With language 3 and the texts "Sim" and "Sí", index 2 is past the end, so the text is empty
    // and the first one, "Sim", is used.
    QString text = index < entry.perLanguage.size() ? entry.perLanguage.at(index) : QString();
    if (text.isEmpty())
        text = entry.perLanguage.front();
    entry.target->setProperty(entry.property.constData(), text);
}

} // namespace platform::ui
