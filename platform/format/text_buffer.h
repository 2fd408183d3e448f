#pragma once

#include <QString>
#include <QVarLengthArray>

namespace platform::fmt {

// Text put together a piece at a time: held on the stack while it is short, and made into one
// QString at the end, so a formatted value costs a single allocation.
class TextBuffer {
public:
    void append(QChar c) { chars_.append(c); }
    void append(char16_t c) { chars_.append(QChar(c)); }
    void append(char c) { chars_.append(QChar::fromLatin1(c)); }
    void append(QLatin1Char c) { chars_.append(QChar(c)); }
    void append(QStringView text) { chars_.append(text.data(), text.size()); }
    void reserve(qsizetype size) { chars_.reserve(size); }

    QString toString() const { return QString(chars_.constData(), chars_.size()); }

private:
    QVarLengthArray<QChar, 64> chars_;
};

} // namespace platform::fmt
