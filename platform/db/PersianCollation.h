#pragma once

#include <string>
#include <string_view>

struct sqlite3;

// Alphabetical order as a Persian reader expects it, for sorting lists by a text column:
// the Persian alphabet (ا ب پ ت ث ج چ ح خ د ذ ر ز ژ س ش ص ض ط ظ ع غ ف ق ک گ ل م ن و ه ی),
// with the Arabic letter forms sorted as their Persian letters (ي ى as ی, ك as ک, and the
// hamza and alef forms with their base letter); runs of digits compare as numbers whatever
// their form (Persian, Arabic-Indic or Latin); Latin letters come after Persian ones and
// compare without regard to case; the zero-width joiners, direction marks, tatweel and
// vowel signs are ignored. Blanks and punctuation come before digits, digits before letters.
// Texts that differ only in what is ignored or folded compare equal.

// Negative, zero or positive as UTF-8 `a` sorts before, with or after UTF-8 `b`.
int PersianCompare(std::string_view a, std::string_view b);

// A sort key of `text`: comparing two keys byte by byte (memcmp, shorter first) gives exactly
// what PersianCompare gives for the texts. For sorting many texts, each key made once.
std::string PersianSortKey(std::string_view text);

// The collation's name in SQL: ORDER BY "Onvan" COLLATE PERSIAN.
inline constexpr const char *PersianCollationName = "PERSIAN";

// Makes the PERSIAN collation available on `db`.
[[nodiscard]] bool RegisterPersianCollation(sqlite3 *db);
