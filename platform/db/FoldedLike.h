#pragma once

#include <string>
#include <string_view>

struct sqlite3;

// The database's LIKE as Korvel's searches need it: '%' matches any run of characters and
// '_' exactly one; Latin letters compare without regard to case; the Arabic letter forms of
// yeh and kaf match their Persian forms; Persian (۰-۹), Arabic-Indic (٠-٩) and Latin digits
// match each other. The stored text is never changed: both sides are folded only while they
// are compared.

// The letter that `c` is compared as.
char32_t FoldedLetter(char32_t c);

// Appends UTF-8 `text` folded character by character to `out`. Folded text is valid UTF-8
// wherever `text` is, so a folded needle found byte by byte in folded text is found letter
// by letter; malformed bytes are copied unchanged.
void AppendFolded(std::string_view text, std::string &out);

// True when UTF-8 `text` matches UTF-8 `pattern`. `escape` (0 for none) makes the pattern
// character after it literal.
bool FoldedLikeMatch(std::string_view pattern, std::string_view text, char32_t escape = 0);

// Makes the LIKE operator of `db` (with and without ESCAPE) use FoldedLikeMatch. A Null
// operand gives Null, as the built-in operator does, so a Null column never matches.
[[nodiscard]] bool RegisterFoldedLike(sqlite3 *db);
