/*
 * Cuts SQL text into tokens in one scan from left to right, where the next one to two characters
 * pick the kind. Blanks and comments are kept as tokens, so apart from the colon dropped from
 * parameters the token texts joined together give back the statement. parameterNames() runs on the
 * same scan, which keeps a ":x" inside a string or comment from counting as a parameter.
 */
#include "platform/db/dialect/sql_lexer.h"

#include <QStringList>

namespace platform::db::dialect {
namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// Digits, '$' and '#' may continue a word but not start one; a lone '$' becomes a Symbol.
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

} // namespace

bool SqlToken::isWord(const char* upperWord) const
{
    return kind == Kind::Word && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

bool SqlToken::isSymbol(const char* symbol) const
{
    return kind == Kind::Symbol && text == QLatin1String(symbol);
}

// Each branch must move `i` forward by at least one character, or the loop would not end.
SqlTokens tokenize(const QString& sql)
{
    SqlTokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](SqlToken::Kind kind, qsizetype from, qsizetype to) {
        tokens.push_back({kind, sql.mid(from, to - from)});
    };
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(SqlToken::Kind::Space, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            push(SqlToken::Kind::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(SqlToken::Kind::Comment, start, i);
        } else if (c == u'\'') {
            ++i;
            while (i < n) {
                // A doubled quote stays inside the token, so 'it''s' is one String; a single quote
                // closes it.
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(SqlToken::Kind::String, start, i);
        } else if (c == u'"') {
            ++i;
            while (i < n && sql[i] != u'"')
                ++i;
            if (i < n)
                ++i;
            // The quotes remain part of the text, unlike the colon of a parameter.
            push(SqlToken::Kind::QuotedName, start, i);
        } else if (c == u':' && i + 1 < n && (isWordPart(sql[i + 1]))) {
            // Digits pass isWordPart(), which admits :1, while ":=" fails it and falls through to
            // the symbols.
            ++i;
            while (i < n && isWordPart(sql[i]))
                ++i;
            push(SqlToken::Kind::Parameter, start + 1, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit())
                ++i;
            // A point followed by another is left alone, so "1..n" yields the number 1 first.
            if (i < n && sql[i] == u'.' && !(i + 1 < n && sql[i + 1] == u'.')) {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            // The exponent needs a digit after the e and its optional sign; "1em" gives the number
            // 1 and the word em.
            if (i + 1 < n && (sql[i] == u'e' || sql[i] == u'E')
                && (sql[i + 1].isDigit() || ((sql[i + 1] == u'+' || sql[i + 1] == u'-') && i + 2 < n && sql[i + 2].isDigit()))) {
                i += 2;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            push(SqlToken::Kind::Number, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordPart(sql[i]))
                ++i;
            push(SqlToken::Kind::Word, start, i);
        } else {
            static const char* const pairs[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>", "**"};
            qsizetype length = 1;
            if (i + 1 < n) {
                const QString two = sql.mid(i, 2);
                for (const char* pair : pairs)
                    if (two == QLatin1String(pair))
                        length = 2;
            }
            i += length;
            push(SqlToken::Kind::Symbol, start, i);
        }
    }
    return tokens;
}

QStringList parameterNames(const QString& sql)
{
    QStringList names;
    for (const SqlToken& token : tokenize(sql)) {
        if (token.kind != SqlToken::Kind::Parameter)
            continue;
        // Lower case makes :Id and :ID one entry, "id".
        const QString name = token.text.toLower();
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace platform::db::dialect
