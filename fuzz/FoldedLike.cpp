// The LIKE operator of every Korvel connection, fed any bytes as pattern and text (stored
// text may come from any older database). Input: one byte choosing the escape character,
// then the pattern, a zero byte, and the text.
#include "db/FoldedLike.h"
#include "FuzzCheck.h"
#include "db/Connection.h"
#include "db/Statement.h"

#include <QTemporaryDir>

#include <cctype>
#include <string>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<Connection> g_database;

// `text` as a pattern that matches exactly it: every '%', '_' and '\' behind a '\'.
std::string literalPattern(std::string_view text)
{
    std::string pattern;
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::string upperAscii(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}

// The operator as the searches reach it: through SQL, with the values bound as they are.
bool sqlLike(std::string_view pattern, std::string_view text)
{
    Statement query(g_database, u"SELECT ? LIKE ?"_s);
    const QByteArray textBytes(text.data(), qsizetype(text.size()));
    const QByteArray patternBytes(pattern.data(), qsizetype(pattern.size()));
    FuzzCheck(query.bindAll({textBytes, patternBytes}) && query.step() == Statement::Step::Row,
              "the LIKE statement runs");
    return query.int64(0) == 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir folder;
    g_database = Connection::openPrivate(folder.filePath(u"like.db"_s), u"fuzz"_s, nullptr, true);
    FuzzCheck(g_database != nullptr, "the database opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char32_t escapes[] = {0, U'\\', U'!', U'\u06CC'};
    const char32_t escape = escapes[data[0] % 4];
    const std::string_view rest = FuzzBytes(data + 1, size - 1);
    const size_t split = rest.find('\0');
    const std::string_view pattern = rest.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? rest : rest.substr(split + 1);

    const bool matches = FoldedLikeMatch(pattern, text, escape);
    // Only a "%text%" pattern takes the usual search's own path.
    if (escape == 0 && pattern.size() >= 2 && pattern.front() == '%' && pattern.back() == '%')
        FuzzCheck(sqlLike(pattern, text) == matches, "the usual search gives what the general matcher gives");
    FuzzCheck(FoldedLikeMatch("%", text), "every text matches %");
    FuzzCheck(FoldedLikeMatch(literalPattern(text), text, U'\\'), "a text matches itself");
    FuzzCheck(FoldedLikeMatch(literalPattern(upperAscii(text)), text, U'\\'),
              "a text matches itself in capitals");
    FuzzCheck(FoldedLikeMatch("%" + literalPattern(text) + "%", text, U'\\'), "a text contains itself");
    return 0;
}
