#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace platform::ui {

class Translator;

// The library's interface language, passed on to every linked translator.
// Languages are numbered from 1: 1 Portuguese, 2 Spanish, 3 English. Portuguese, the
// language the forms are written in, is active until another is chosen, and a number
// outside 1..3 selects Portuguese as well.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    QStringList languages() const;
    int activeLanguage() const;
    void setActiveLanguage(int language);

    // A linked translator takes the active language at once and every later change.
    void link(Translator* translator);
    void unlink(Translator* translator);
    bool isLinked(const Translator* translator) const;

signals:
    void activeLanguageChanged(int language);

private:
    int active_ = 1;
    QList<QPointer<Translator>> translators_;
};

// A form's translation component: the texts of its widgets' properties (captions, hints,
// window title) per language. Language n takes text n - 1 of the list; a missing or empty
// text keeps the first language's text, and so does a language number out of range.
class Translator : public QObject {
    Q_OBJECT
public:
    explicit Translator(QObject* owner);
    ~Translator() override;

    // property is a Qt property of the target ("text", "toolTip", "windowTitle", ...);
    // perLanguage holds its texts in language order, the first being the original.
    void add(QObject* target, const char* property, QStringList perLanguage);
    // Texts that live outside the form's widgets (the standard message boxes): `apply` gets
    // the language now and on every later change.
    void addApplier(std::function<void(int language)> apply);
    void setLanguage(int language);
    int language() const;
    void linkTo(LanguageDispatcher& dispatcher);

private:
    struct Entry {
        QPointer<QObject> target;
        QByteArray property;
        QStringList perLanguage;
    };
    void apply(const Entry& entry) const;

    QList<Entry> entries_;
    QList<std::function<void(int)>> appliers_;
    int language_ = 1;
    QPointer<LanguageDispatcher> dispatcher_;
};

} // namespace platform::ui
