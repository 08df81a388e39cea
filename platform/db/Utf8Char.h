#pragma once

#include <string_view>

// Decodes the UTF-8 character at `pos` and moves `pos` past it. A malformed byte counts as
// one character of its own (a value no real character has), so matching never stops on bad
// input and never mistakes it for a real letter. The first byte of an overlong form, of a
// surrogate or of a value past U+10FFFF is malformed too: such bytes never stand for a
// letter or a wildcard (an overlong '%' is no '%').
inline char32_t NextUtf8Char(std::string_view text, size_t &pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const char32_t malformed = 0xDC00 + lead;
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++pos;
        return malformed;
    }
    if (pos + size_t(extra) >= text.size()) {
        ++pos;
        return malformed;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + size_t(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return malformed;
        }
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return malformed;
    }
    pos += size_t(extra) + 1;
    return c;
}
