#pragma once

#include "platform/db/dialect/sql_lexer.h"
#include "platform/db/sqlite/dialect_catalog.h"

#include <QStringList>

namespace platform::db::sqlite {

// Token helpers shared by the statement rewriter and the block reader.
namespace tokens {
constexpr size_t npos = static_cast<size_t>(-1);
size_t nextSignificant(const dialect::SqlTokens& tokens, size_t from);  // first significant index > from
size_t previousSignificant(const dialect::SqlTokens& tokens, size_t from);  // last significant index < from
size_t matchingClose(const dialect::SqlTokens& tokens, size_t open);    // "(" -> ")", CASE -> END
size_t matchingOpen(const dialect::SqlTokens& tokens, size_t close);    // ")" -> "(", END -> CASE
size_t chainEnd(const dialect::SqlTokens& tokens, size_t start);        // last part of name.name.name
QString chainName(const dialect::SqlTokens& tokens, size_t start, size_t end);  // upper case, dot-joined
bool isKeyword(const dialect::SqlToken& token);  // words that never name a function or column
} // namespace tokens

// Rewrites one SQL statement (or expression) of the system's dialect as SQLite text.
// Parameter names met are added to `parameters` (lower case, once each).
QString rewriteStatement(const dialect::SqlTokens& statement, const DialectCatalog& catalog, QStringList& parameters);

} // namespace platform::db::sqlite
