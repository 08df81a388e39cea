#include "PersianCollation.h"

#include "SqlCipher.h"
#include "Utf8Char.h"

#include <algorithm>
#include <cstdint>

namespace {

// Sort classes, lowest first; a character's weight is its class in the top byte and its
// place within the class below.
enum : uint32_t
{
    Ignored = 0,
    Punctuation = 1u << 24,
    Digit = 2u << 24,
    ArabicScript = 3u << 24,
    Latin = 4u << 24,
    Other = 5u << 24,
};

// The value of a decimal digit of any of the three forms, or -1.
int digitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'\u06F0' && c <= U'\u06F9')
        return int(c - U'\u06F0');
    if (c >= U'\u0660' && c <= U'\u0669')
        return int(c - U'\u0660');
    return -1;
}

bool isIgnored(char32_t c)
{
    return c == U'\u200C' || c == U'\u200D' || c == U'\u200E' || c == U'\u200F' || // ZWNJ, ZWJ, LRM, RLM
           c == U'\u061C' || c == U'\u0640' ||                                     // ALM, tatweel
           (c >= U'\u064B' && c <= U'\u065F') || c == U'\u0670' ||                 // vowel signs
           (c >= U'\u202A' && c <= U'\u202E') || (c >= U'\u2066' && c <= U'\u2069') || c == U'\uFEFF';
}

// Place of an Arabic-script letter in the Persian alphabet (1 to 32), 0 when it has none.
uint32_t persianLetter(char32_t c)
{
    switch (c) {
    case U'\u0621': // hamza, before alef
        return 1;
    case U'\u0627':
    case U'\u0622':
    case U'\u0623':
    case U'\u0625':
    case U'\u0671':
        return 2; // ا آ أ إ ٱ
    case U'\u0628':
        return 3; // ب
    case U'\u067E':
        return 4; // پ
    case U'\u062A':
        return 5; // ت
    case U'\u062B':
        return 6; // ث
    case U'\u062C':
        return 7; // ج
    case U'\u0686':
        return 8; // چ
    case U'\u062D':
        return 9; // ح
    case U'\u062E':
        return 10; // خ
    case U'\u062F':
        return 11; // د
    case U'\u0630':
        return 12; // ذ
    case U'\u0631':
        return 13; // ر
    case U'\u0632':
        return 14; // ز
    case U'\u0698':
        return 15; // ژ
    case U'\u0633':
        return 16; // س
    case U'\u0634':
        return 17; // ش
    case U'\u0635':
        return 18; // ص
    case U'\u0636':
        return 19; // ض
    case U'\u0637':
        return 20; // ط
    case U'\u0638':
        return 21; // ظ
    case U'\u0639':
        return 22; // ع
    case U'\u063A':
        return 23; // غ
    case U'\u0641':
        return 24; // ف
    case U'\u0642':
        return 25; // ق
    case U'\u06A9':
    case U'\u0643':
        return 26; // ک ك
    case U'\u06AF':
        return 27; // گ
    case U'\u0644':
        return 28; // ل
    case U'\u0645':
        return 29; // م
    case U'\u0646':
        return 30; // ن
    case U'\u0648':
    case U'\u0624':
        return 31; // و ؤ
    case U'\u0647':
    case U'\u0629':
    case U'\u06C0':
    case U'\u06D5':
    case U'\u06BE':
    case U'\u06C1':
        return 32; // ه ة ۀ ە ھ ہ
    case U'\u06CC':
    case U'\u064A':
    case U'\u0649':
    case U'\u0626':
    case U'\u06D0':
        return 33; // ی ي ى ئ ې
    default:
        return 0;
    }
}

uint32_t weightOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return Latin + uint32_t(c);
    if (c >= U'A' && c <= U'Z')
        return Latin + uint32_t(c - U'A' + U'a');
    if (c < 0x80)
        return Punctuation + uint32_t(c);
    if (isIgnored(c))
        return Ignored;
    if (const uint32_t letter = persianLetter(c))
        return ArabicScript + letter;
    if (c >= U'\u0600' && c <= U'\u06FF')
        return ArabicScript + 0x100 + uint32_t(c); // other letters of the script, after ی
    if (c >= U'\u00C0' && c <= U'\u024F')
        return Latin + 0x100 + uint32_t(c);
    if (c == U'\u00A0' || (c >= U'\u2000' && c <= U'\u206F') || c == U'\u060C' || c == U'\u061B' ||
        c == U'\u061F' || c == U'\u066A' || c == U'\u066B' || c == U'\u066C' || c == U'\u06D4')
        return Punctuation + uint32_t(c);
    return Other + uint32_t(c);
}

// Walks a text as a sequence of weights, a run of digits being one element (its number).
class Elements
{
public:
    explicit Elements(std::string_view text) : m_text(text) {}

    // Moves to the next element; false at the end.
    bool next()
    {
        while (m_pos < m_text.size()) {
            size_t after = m_pos;
            const char32_t c = NextUtf8Char(m_text, after);
            if (digitValue(c) >= 0) {
                readNumber();
                m_weight = Digit;
                return true;
            }
            m_pos = after;
            m_weight = weightOf(c);
            if (m_weight != Ignored)
                return true;
        }
        return false;
    }

    uint32_t weight() const { return m_weight; }
    // The digits of the current number without leading zeros, as values 0-9.
    std::string_view digits() const { return std::string_view(m_digits, m_digitCount); }
    bool truncated() const { return m_truncated; }

private:
    void readNumber()
    {
        m_digitCount = 0;
        m_truncated = false;
        while (m_pos < m_text.size()) {
            size_t after = m_pos;
            const int value = digitValue(NextUtf8Char(m_text, after));
            if (value < 0)
                break;
            m_pos = after;
            if (value == 0 && m_digitCount == 0)
                continue;
            if (m_digitCount < sizeof m_digits)
                m_digits[m_digitCount++] = char(value);
            else
                m_truncated = true;
        }
    }

    std::string_view m_text;
    size_t m_pos = 0;
    uint32_t m_weight = Ignored;
    char m_digits[64] = {};
    size_t m_digitCount = 0;
    bool m_truncated = false;
};

int compareNumbers(const Elements &a, const Elements &b)
{
    const std::string_view x = a.digits();
    const std::string_view y = b.digits();
    if (a.truncated() != b.truncated())
        return a.truncated() ? 1 : -1;
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int collate(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return PersianCompare(std::string_view(static_cast<const char *>(a), size_t(lengthA)),
                          std::string_view(static_cast<const char *>(b), size_t(lengthB)));
}

} // namespace

int PersianCompare(std::string_view a, std::string_view b)
{
    Elements left(a);
    Elements right(b);
    for (;;) {
        const bool hasLeft = left.next();
        const bool hasRight = right.next();
        if (!hasLeft || !hasRight)
            return hasLeft ? 1 : hasRight ? -1 : 0;
        if (left.weight() != right.weight())
            return left.weight() < right.weight() ? -1 : 1;
        if (left.weight() == Digit) {
            if (const int order = compareNumbers(left, right))
                return order;
        }
    }
}

std::string PersianSortKey(std::string_view text)
{
    // Each element's weight in four bytes, highest first; a number after its weight as its
    // "longer than kept" flag, its count of digits and its digits, so numbers compare by
    // value as in compareNumbers.
    std::string key;
    key.reserve(text.size() * 2);
    Elements elements(text);
    while (elements.next()) {
        const uint32_t weight = elements.weight();
        for (int shift = 24; shift >= 0; shift -= 8)
            key.push_back(char((weight >> shift) & 0xFF));
        if (weight == Digit) {
            const std::string_view digits = elements.digits();
            key.push_back(char(elements.truncated() ? 1 : 0));
            key.push_back(char(digits.size()));
            key.append(digits);
        }
    }
    return key;
}

bool RegisterPersianCollation(sqlite3 *db)
{
    return sqlite3_create_collation_v2(db, PersianCollationName, SQLITE_UTF8, nullptr, collate, nullptr) ==
           SQLITE_OK;
}
