#pragma once

#include <QString>
#include <vector>

namespace platform::db::dialect {

// One lexical token of a statement in the system's (Oracle) SQL dialect.
struct SqlToken {
    enum class Kind {
        Space,       // blanks and line breaks
        Comment,     // -- to end of line, or /* ... */
        Word,        // unquoted identifier or keyword
        QuotedName,  // "Name"
        String,      // 'text' with '' as an embedded quote
        Number,      // 12, 1.5, .5, 1e3
        Parameter,   // :name or :1 (text holds the name without the colon)
        Symbol       // operators and punctuation; "||", "<=", ">=", "<>", "!=", ":=", "=>" are one token
    };
    Kind kind;
    QString text;  // the token as written (for Parameter: the name only)

    bool significant() const { return kind != Kind::Space && kind != Kind::Comment; }
    bool isWord(const char* upperWord) const;   // case-insensitive keyword test
    bool isSymbol(const char* symbol) const;
    QString upper() const { return text.toUpper(); }
};

using SqlTokens = std::vector<SqlToken>;

// Splits a statement into tokens. Never fails: an unterminated string or comment runs to the end.
SqlTokens tokenize(const QString& sql);

// Normalised parameter names (lower case, no colon) in order of first appearance.
QStringList parameterNames(const QString& sql);

} // namespace platform::db::dialect
