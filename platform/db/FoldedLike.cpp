#include "FoldedLike.h"

#include "DigitForms.h"
#include "SqlCipher.h"
#include "Utf8Char.h"

#include <cstring>
#include <string>

namespace {

// The usual search pattern "%text%" with no other wildcard, prepared once per statement:
// then a match is the folded text containing the folded needle.
struct PlainSearch
{
    bool plain = false;
    std::string needle;
};

PlainSearch preparePlainSearch(std::string_view pattern)
{
    PlainSearch search;
    if (pattern.size() < 2 || pattern.front() != '%' || pattern.back() != '%')
        return search;
    const std::string_view inner = pattern.substr(1, pattern.size() - 2);
    if (inner.find_first_of("%_") != std::string_view::npos)
        return search;
    for (size_t pos = 0; pos < inner.size();) {
        const size_t start = pos;
        NextUtf8Char(inner, pos);
        if (pos == start + 1 && static_cast<unsigned char>(inner[start]) >= 0x80)
            return search; // malformed: left to the general matcher
    }
    AppendFolded(inner, search.needle);
    search.plain = true;
    return search;
}

bool containsFolded(const PlainSearch &search, std::string_view text)
{
    if (search.needle.empty())
        return true;
    thread_local std::string folded;
    folded.clear();
    AppendFolded(text, folded);
    return memmem(folded.data(), folded.size(), search.needle.data(), search.needle.size()) != nullptr;
}

void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // like(pattern, text[, escape]) is how SQLite calls the LIKE operator.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    char32_t escape = 0;
    if (argc == 3) {
        const auto *escapeText = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const std::string_view escapeView(escapeText, size_t(sqlite3_value_bytes(argv[2])));
        size_t pos = 0;
        if (escapeView.empty() || (escape = NextUtf8Char(escapeView, pos), pos != escapeView.size())) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // Text first, then its length: asking for the length converts the value if needed.
    const auto *pattern = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int textBytes = sqlite3_value_bytes(argv[1]);
    if (!pattern || !text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const std::string_view patternView(pattern, size_t(patternBytes));
    const std::string_view textView(text, size_t(textBytes));
    if (argc == 2) {
        auto *search = static_cast<PlainSearch *>(sqlite3_get_auxdata(context, 0));
        if (!search) {
            sqlite3_set_auxdata(context, 0, new PlainSearch(preparePlainSearch(patternView)),
                                [](void *p) { delete static_cast<PlainSearch *>(p); });
            search = static_cast<PlainSearch *>(sqlite3_get_auxdata(context, 0));
        }
        if (search && search->plain) {
            sqlite3_result_int(context, containsFolded(*search, textView));
            return;
        }
    }
    sqlite3_result_int(context, FoldedLikeMatch(patternView, textView, escape));
}

} // namespace

char32_t FoldedLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    switch (c) {
    case U'\u064A':       // ARABIC LETTER YEH
    case U'\u0649':       // ARABIC LETTER ALEF MAKSURA, written for a final yeh
        return U'\u06CC'; // ARABIC LETTER FARSI YEH
    case U'\u0643':       // ARABIC LETTER KAF
        return U'\u06A9'; // ARABIC LETTER KEHEH
    default:
        break;
    }
    return LatinDigitFor(c);
}

void AppendFolded(std::string_view text, std::string &out)
{
    out.reserve(out.size() + text.size());
    for (size_t pos = 0; pos < text.size();) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            out.push_back(char(FoldedLetter(lead)));
            ++pos;
            continue;
        }
        size_t next = pos;
        const char32_t folded = FoldedLetter(NextUtf8Char(text, next));
        if (next == pos + 2 && folded < 0x80) {
            out.push_back(char(folded));
        } else if (next == pos + 2 && folded < 0x800) {
            out.push_back(char(0xC0 | (folded >> 6)));
            out.push_back(char(0x80 | (folded & 0x3F)));
        } else {
            // Longer characters and malformed bytes are never folded: copied as they are.
            out.append(text.substr(pos, next - pos));
        }
        pos = next;
    }
}

bool FoldedLikeMatch(std::string_view pattern, std::string_view text, char32_t escape)
{
    // Greedy matching that returns to the last '%' on a mismatch: linear for the usual
    // "%text%" searches, and never recursive.
    size_t p = 0;
    size_t t = 0;
    size_t starPattern = std::string_view::npos;
    size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            size_t nextP = p;
            char32_t pc = NextUtf8Char(pattern, nextP);
            bool literal = false;
            if (escape != 0 && pc == escape && nextP < pattern.size()) {
                pc = NextUtf8Char(pattern, nextP);
                literal = true;
            }
            if (!literal && pc == U'%') {
                starPattern = nextP;
                starText = t;
                p = nextP;
                continue;
            }
            size_t nextT = t;
            const char32_t tc = NextUtf8Char(text, nextT);
            if ((!literal && pc == U'_') || FoldedLetter(pc) == FoldedLetter(tc)) {
                p = nextP;
                t = nextT;
                continue;
            }
        }
        if (starPattern == std::string_view::npos)
            return false;
        // Let the last '%' take one more character and try again from there.
        NextUtf8Char(text, starText);
        t = starText;
        p = starPattern;
    }
    while (p < pattern.size()) {
        size_t nextP = p;
        if (NextUtf8Char(pattern, nextP) != U'%')
            return false;
        p = nextP;
    }
    return true;
}

bool RegisterFoldedLike(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) ==
               SQLITE_OK;
}
