#include "KeyCodes.h"

#include <QGuiApplication>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Tulbutton {
namespace {

// Platform key codes.
enum : qint16
{
    kBack = 8,
    kTab = 9,
    kClear = 12,
    kReturn = 13,
    kShift = 16,
    kControl = 17,
    kMenu = 18,
    kPause = 19,
    kCapital = 20,
    kEscape = 27,
    kSpace = 32,
    kPrior = 33,
    kNext = 34,
    kEnd = 35,
    kHome = 36,
    kLeft = 37,
    kUp = 38,
    kRight = 39,
    kDown = 40,
    kSnapshot = 44,
    kInsert = 45,
    kDelete = 46,
    kLeftWin = 91,
    kRightWin = 92,
    kApps = 93,
    kNumpad0 = 96,
    kMultiply = 106,
    kAdd = 107,
    kSeparator = 108,
    kSubtract = 109,
    kDecimal = 110,
    kDivide = 111,
    kF1 = 112,
    kNumLock = 144,
    kScroll = 145,
    kSemicolon = 186, // ; :
    kPlus = 187,      // = +
    kComma = 188,     // , <
    kMinus = 189,     // - _
    kPeriod = 190,    // . >
    kSlash = 191,     // / ?
    kGrave = 192,     // ` ~
    kBracketLeft = 219,
    kBackslash = 220,
    kBracketRight = 221,
    kQuote = 222,
    kExtraBackslash = 226, // the extra key beside the left Shift
};

using Pair = std::pair<quint32, qint16>;

template <std::size_t N> qint16 Lookup(const Pair (&table)[N], quint32 key)
{
    const auto found =
        std::find_if(std::begin(table), std::end(table), [key](const Pair &p) { return p.first == key; });
    return found == std::end(table) ? 0 : found->second;
}

// X key codes (evdev numbering) of the typing keys, by their place on the keyboard.
constexpr Pair kX11TypingKeys[] = {
    {49, kGrave},        {10, '1'},        {11, '2'},    {12, '3'},     {13, '4'},    {14, '5'},
    {15, '6'},           {16, '7'},        {17, '8'},    {18, '9'},     {19, '0'},    {20, kMinus},
    {21, kPlus},         {24, 'Q'},        {25, 'W'},    {26, 'E'},     {27, 'R'},    {28, 'T'},
    {29, 'Y'},           {30, 'U'},        {31, 'I'},    {32, 'O'},     {33, 'P'},    {34, kBracketLeft},
    {35, kBracketRight}, {51, kBackslash}, {38, 'A'},    {39, 'S'},     {40, 'D'},    {41, 'F'},
    {42, 'G'},           {43, 'H'},        {44, 'J'},    {45, 'K'},     {46, 'L'},    {47, kSemicolon},
    {48, kQuote},        {52, 'Z'},        {53, 'X'},    {54, 'C'},     {55, 'V'},    {56, 'B'},
    {57, 'N'},           {58, 'M'},        {59, kComma}, {60, kPeriod}, {61, kSlash}, {94, kExtraBackslash},
    {65, kSpace}, // whatever the layout puts on the space bar (a Persian layout: the zero-width non-joiner)
};

// X key codes of the keypad's keys, for layouts that put characters of their own there (the Persian
// keypad: Persian digits, the Arabic decimal separator and the signs ÷ × − +).
constexpr Pair kX11KeypadKeys[] = {
    {90, kNumpad0},     {87, kNumpad0 + 1}, {88, kNumpad0 + 2}, {89, kNumpad0 + 3}, {83, kNumpad0 + 4},
    {84, kNumpad0 + 5}, {85, kNumpad0 + 6}, {79, kNumpad0 + 7}, {80, kNumpad0 + 8}, {81, kNumpad0 + 9},
    {91, kDecimal},     {106, kDivide},     {63, kMultiply},    {82, kSubtract},    {86, kAdd},
};

// X keysyms of the keys outside the typing block.
constexpr Pair kX11FunctionKeys[] = {
    {0xff08, kBack},     {0xff09, kTab},     {0xfe20, kTab},      {0xff0d, kReturn},  {0xff13, kPause},
    {0xff14, kScroll},   {0xff1b, kEscape},  {0xff50, kHome},     {0xff51, kLeft},    {0xff52, kUp},
    {0xff53, kRight},    {0xff54, kDown},    {0xff55, kPrior},    {0xff56, kNext},    {0xff57, kEnd},
    {0xff61, kSnapshot}, {0xff63, kInsert},  {0xff67, kApps},     {0xff7f, kNumLock}, {0xffff, kDelete},
    {0xffe1, kShift},    {0xffe2, kShift},   {0xffe3, kControl},  {0xffe4, kControl}, {0xffe5, kCapital},
    {0xffe9, kMenu},     {0xffea, kMenu},    {0xfe03, kMenu},     {0xffeb, kLeftWin}, {0xffec, kRightWin},
    {0xff8d, kReturn},   {0xff95, kHome},    {0xff96, kLeft},     {0xff97, kUp},      {0xff98, kRight},
    {0xff99, kDown},     {0xff9a, kPrior},   {0xff9b, kNext},     {0xff9c, kEnd},     {0xff9d, kClear},
    {0xff9e, kInsert},   {0xff9f, kDelete},  {0xffaa, kMultiply}, {0xffab, kAdd},     {0xffac, kSeparator},
    {0xffad, kSubtract}, {0xffae, kDecimal}, {0xffaf, kDivide},   {0xff0b, kClear},
};

// Punctuation by the US key that carries it, and the Persian letters and signs by the key of the
// standard Persian layout that carries them (for platforms that give only the character).
constexpr Pair kCharacterKeys[] = {
    {';', kSemicolon},
    {':', kSemicolon},
    {'=', kPlus},
    {'+', kPlus},
    {',', kComma},
    {'<', kComma},
    {'-', kMinus},
    {'_', kMinus},
    {'.', kPeriod},
    {'>', kPeriod},
    {'/', kSlash},
    {'?', kSlash},
    {'`', kGrave},
    {'~', kGrave},
    {'[', kBracketLeft},
    {'{', kBracketLeft},
    {'\\', kBackslash},
    {'|', kBackslash},
    {']', kBracketRight},
    {'}', kBracketRight},
    {'\'', kQuote},
    {'"', kQuote},
    {'!', '1'},
    {'@', '2'},
    {'#', '3'},
    {'$', '4'},
    {'%', '5'},
    {'^', '6'},
    {'&', '7'},
    {'*', '8'},
    {'(', '9'},
    {')', '0'},
    {0x0636, 'Q'},
    {0x0635, 'W'},
    {0x062B, 'E'},
    {0x0642, 'R'},
    {0x0641, 'T'},
    {0x063A, 'Y'},
    {0x0639, 'U'},
    {0x0647, 'I'},
    {0x062E, 'O'},
    {0x062D, 'P'},
    {0x062C, kBracketLeft},
    {0x0686, kBracketRight},
    {0x0634, 'A'},
    {0x0633, 'S'},
    {0x06CC, 'D'},
    {0x0628, 'F'},
    {0x0644, 'G'},
    {0x0627, 'H'},
    {0x062A, 'J'},
    {0x0646, 'K'},
    {0x0645, 'L'},
    {0x06A9, kSemicolon},
    {0x06AF, kQuote},
    {0x0638, 'Z'},
    {0x0637, 'X'},
    {0x0632, 'C'},
    {0x0631, 'V'},
    {0x0630, 'B'},
    {0x062F, 'N'},
    {0x067E, 'M'},
    {0x0648, kComma},
    {0x0698, 'C'},
    {0x0622, 'H'},
    {0x0626, 'S'},
    {0x0624, 'A'},
    {0x0625, 'F'},
    {0x0623, 'G'},
    {0x0629, 'J'},
    {0x064A, 'D'},
    {0x0643, 'Z'},
    {0x0621, 'M'},
    {0x061B, kQuote},
    {0x061F, kSlash},
    {0x060C, '7'},
    {0x0640, kMinus},
    {0x00BB, 'K'},
    {0x00AB, 'L'},
    {0x00F7, kGrave},
    {0x00D7, '6'},
    {0x200C, kSpace}, // Shift+Space of the Persian layout: the zero-width non-joiner
    {0x00A0, kSpace}, // the no-break spaces that layouts put on the space bar
    {0x202F, kSpace},
};

// The Persian digits, for platforms that give only the character: on the keypad (the Persian keypad
// layout) they and the Arabic decimal separator give the keypad's codes, elsewhere the digit keys'.
constexpr quint32 kPersianZero = 0x06F0;
constexpr quint32 kArabicDecimalSeparator = 0x066B;

bool IsPersianDigit(quint32 c)
{
    return c >= kPersianZero && c <= kPersianZero + 9;
}

// The keypad keys as Qt reports them (with the keypad modifier), the signs of the Persian keypad
// included.
constexpr Pair kKeypadKeys[] = {
    {Qt::Key_division, kDivide},   {Qt::Key_multiply, kMultiply}, {0x2212, kSubtract},
    {Qt::Key_Asterisk, kMultiply}, {Qt::Key_Plus, kAdd},          {Qt::Key_Minus, kSubtract},
    {Qt::Key_Period, kDecimal},    {Qt::Key_Comma, kSeparator},   {Qt::Key_Slash, kDivide},
    {Qt::Key_Enter, kReturn},      {Qt::Key_Home, kHome},         {Qt::Key_End, kEnd},
    {Qt::Key_Left, kLeft},         {Qt::Key_Right, kRight},       {Qt::Key_Up, kUp},
    {Qt::Key_Down, kDown},         {Qt::Key_PageUp, kPrior},      {Qt::Key_PageDown, kNext},
    {Qt::Key_Insert, kInsert},     {Qt::Key_Delete, kDelete},     {Qt::Key_Clear, kClear},
};

constexpr Pair kQtFunctionKeys[] = {
    {Qt::Key_Backspace, kBack},    {Qt::Key_Tab, kTab},
    {Qt::Key_Backtab, kTab},       {Qt::Key_Return, kReturn},
    {Qt::Key_Enter, kReturn},      {Qt::Key_Clear, kClear},
    {Qt::Key_Shift, kShift},       {Qt::Key_Control, kControl},
    {Qt::Key_Alt, kMenu},          {Qt::Key_AltGr, kMenu},
    {Qt::Key_Pause, kPause},       {Qt::Key_CapsLock, kCapital},
    {Qt::Key_Escape, kEscape},     {Qt::Key_Space, kSpace},
    {Qt::Key_PageUp, kPrior},      {Qt::Key_PageDown, kNext},
    {Qt::Key_End, kEnd},           {Qt::Key_Home, kHome},
    {Qt::Key_Left, kLeft},         {Qt::Key_Up, kUp},
    {Qt::Key_Right, kRight},       {Qt::Key_Down, kDown},
    {Qt::Key_Print, kSnapshot},    {Qt::Key_Insert, kInsert},
    {Qt::Key_Delete, kDelete},     {Qt::Key_Meta, kLeftWin},
    {Qt::Key_Menu, kApps},         {Qt::Key_NumLock, kNumLock},
    {Qt::Key_ScrollLock, kScroll},
};

bool IsLatinLetterOrDigit(quint32 c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

qint16 FromX11(const KeyStroke &key)
{
    const quint32 keysym = key.nativeVirtualKey;
    // Latin letters and digits by the character, so a Latin layout's letters keep their own codes.
    if (IsLatinLetterOrDigit(keysym))
        return qint16(keysym >= 'a' && keysym <= 'z' ? keysym - 'a' + 'A' : keysym);
    if (keysym == ' ')
        return kSpace;
    if (keysym >= 0xffb0 && keysym <= 0xffb9) // keypad digits
        return qint16(kNumpad0 + (keysym - 0xffb0));
    if (keysym >= 0xffbe && keysym <= 0xffd5) // F1 to F24
        return qint16(kF1 + (keysym - 0xffbe));
    if ((keysym & 0xff00) == 0xff00 || (keysym & 0xff00) == 0xfe00) {
        if (const qint16 code = Lookup(kX11FunctionKeys, keysym))
            return code;
        return VirtualKeyCode(key.qtKey, key.modifiers);
    }
    // Everything else on the typing keys (punctuation, the letters of other scripts) by the key's
    // place, whatever the layout puts on it.
    if (const qint16 code = Lookup(kX11TypingKeys, key.nativeScanCode))
        return code;
    if (const qint16 code = Lookup(kX11KeypadKeys, key.nativeScanCode))
        return code;
    return VirtualKeyCode(key.qtKey, key.modifiers);
}

} // namespace

NativeKeys PlatformNativeKeys()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return NativeKeys::X11;
    if (platform == QLatin1String("windows"))
        return NativeKeys::Windows;
    return NativeKeys::None;
}

qint16 KeyCode(const KeyStroke &key, NativeKeys source)
{
    if (key.nativeVirtualKey != 0) {
        if (source == NativeKeys::Windows)
            return qint16(key.nativeVirtualKey & 0xFF);
        if (source == NativeKeys::X11)
            return FromX11(key);
    }
    return VirtualKeyCode(key.qtKey, key.modifiers);
}

qint16 VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return qint16(kNumpad0 + (key - Qt::Key_0));
        if (IsPersianDigit(quint32(key)))
            return qint16(kNumpad0 + (quint32(key) - kPersianZero));
        if (quint32(key) == kArabicDecimalSeparator)
            return kDecimal;
        if (const qint16 code = Lookup(kKeypadKeys, quint32(key)))
            return code;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return qint16(key);
    if (IsPersianDigit(quint32(key)))
        return qint16('0' + (quint32(key) - kPersianZero));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(kF1 + (key - Qt::Key_F1));
    if (const qint16 code = Lookup(kQtFunctionKeys, quint32(key)))
        return code;
    return Lookup(kCharacterKeys, quint32(key));
}

qint16 ShiftState(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                  (modifiers & Qt::AltModifier ? 4 : 0));
}

qint16 MouseButtonCode(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                  (buttons & Qt::MiddleButton ? 4 : 0));
}

} // namespace Tulbutton
