#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>

namespace platform::fmt {

// Text put together a piece at a time: held on the stack while it is short, and made into one
// QString at the end, so a formatted value costs a single allocation. Most values are a few
// characters appended one by one; those go straight into the array, with no call per character.
class TextBuffer {
public:
    void append(QChar c) { append(c.unicode()); }
    void append(char16_t c)
    {
        if (size_ < kShort)
            shortChars_[static_cast<std::size_t>(size_++)] = c;
        else
            appendLong(QStringView(&c, 1));
    }
    void append(char c) { append(static_cast<char16_t>(static_cast<unsigned char>(c))); }
    void append(QLatin1Char c) { append(static_cast<char16_t>(c.unicode())); }
    void append(QStringView text)
    {
        if (size_ + text.size() <= kShort) {
            std::copy_n(text.utf16(), text.size(), shortChars_.data() + size_);
            size_ += text.size();
        } else {
            appendLong(text);
        }
    }

    QString toString() const
    {
        return size_ <= kShort ? QString(reinterpret_cast<const QChar*>(shortChars_.data()), size_) : long_;
    }

private:
    static constexpr qsizetype kShort = 64;

    // Past the array the text moves into a QString of its own.
    void appendLong(QStringView text)
    {
        if (size_ <= kShort) {
            long_.reserve(size_ + text.size() + kShort);
            long_.append(reinterpret_cast<const QChar*>(shortChars_.data()), size_);
        }
        long_.append(text);
        size_ = long_.size();
    }

    std::array<char16_t, kShort> shortChars_;
    qsizetype size_ = 0;
    QString long_;
};

} // namespace platform::fmt
