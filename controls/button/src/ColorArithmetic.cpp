/*
 * Colour arithmetic on packed RgbValue colours, with red in the low byte, green in the next and
 * blue in bits 16 to 23. OleColor values are resolved by their top byte into plain colours or
 * system colour indices, and an index goes through a table that gives either a fixed colour or the
 * matching QPalette role. The remaining functions shade, tint and convert to and from Qt colours.
 */
#include "ColorArithmetic.h"

#include <array>

namespace Tulbutton {
namespace {

// Expects each channel in 0 to 255, since a larger value would spill into the next channel;
// callers clamp first.
constexpr RgbValue Rgb(int red, int green, int blue)
{
    return RgbValue(red | (green << 8) | (blue << 16));
}

// fromPalette chooses between standard and the palette's colour for group and role; role is NoRole
// in each entry where fromPalette is false.
struct SystemColorEntry
{
    RgbValue standard;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    bool fromPalette;
};

constexpr auto kNoRole = QPalette::NoRole;

// Index = system colour number; the standard values are those of a freshly installed desktop.
const std::array<SystemColorEntry, 31> kSystemColors = {{
    {Rgb(200, 200, 200), QPalette::Active, kNoRole, false},                  // 0 scroll bar
    {Rgb(0, 0, 0), QPalette::Active, kNoRole, false},                        // 1 desktop
    {Rgb(153, 180, 209), QPalette::Active, kNoRole, false},                  // 2 active caption
    {Rgb(191, 205, 219), QPalette::Active, kNoRole, false},                  // 3 inactive caption
    {Rgb(240, 240, 240), QPalette::Active, QPalette::Window, true},          // 4 menu
    {Rgb(255, 255, 255), QPalette::Active, QPalette::Base, true},            // 5 window
    {Rgb(100, 100, 100), QPalette::Active, kNoRole, false},                  // 6 window frame
    {Rgb(0, 0, 0), QPalette::Active, QPalette::WindowText, true},            // 7 menu text
    {Rgb(0, 0, 0), QPalette::Active, QPalette::Text, true},                  // 8 window text
    {Rgb(0, 0, 0), QPalette::Active, kNoRole, false},                        // 9 caption text
    {Rgb(180, 180, 180), QPalette::Active, kNoRole, false},                  // 10 active border
    {Rgb(244, 247, 252), QPalette::Active, kNoRole, false},                  // 11 inactive border
    {Rgb(171, 171, 171), QPalette::Active, kNoRole, false},                  // 12 application workspace
    {Rgb(0, 120, 215), QPalette::Active, QPalette::Highlight, true},         // 13 highlight
    {Rgb(255, 255, 255), QPalette::Active, QPalette::HighlightedText, true}, // 14 highlight text
    {Rgb(240, 240, 240), QPalette::Active, QPalette::Button, true},          // 15 button face
    {Rgb(160, 160, 160), QPalette::Active, QPalette::Dark, true},            // 16 button shadow
    {Rgb(109, 109, 109), QPalette::Disabled, QPalette::Text, true},          // 17 grey text
    {Rgb(0, 0, 0), QPalette::Active, QPalette::ButtonText, true},            // 18 button text
    {Rgb(0, 0, 0), QPalette::Active, kNoRole, false},                        // 19 inactive caption text
    {Rgb(255, 255, 255), QPalette::Active, QPalette::Light, true},           // 20 button highlight
    {Rgb(105, 105, 105), QPalette::Active, QPalette::Shadow, true},          // 21 3D dark shadow
    {Rgb(227, 227, 227), QPalette::Active, QPalette::Midlight, true},        // 22 3D light
    {Rgb(0, 0, 0), QPalette::Active, QPalette::ToolTipText, true},           // 23 tooltip text
    {Rgb(255, 255, 225), QPalette::Active, QPalette::ToolTipBase, true},     // 24 tooltip background
    {Rgb(0, 0, 0), QPalette::Active, kNoRole, false},                        // 25 (unused)
    {Rgb(0, 102, 204), QPalette::Active, QPalette::Link, true},              // 26 hot-tracked item
    {Rgb(185, 209, 234), QPalette::Active, kNoRole, false},                  // 27 active caption gradient
    {Rgb(215, 228, 242), QPalette::Active, kNoRole, false},                  // 28 inactive caption gradient
    {Rgb(51, 153, 255), QPalette::Active, kNoRole, false},                   // 29 menu highlight
    {Rgb(240, 240, 240), QPalette::Active, QPalette::Window, true},          // 30 menu bar
}};

// Top bytes TranslateColor recognises besides zero; a value carrying the palette flag is treated
// as a plain colour.
constexpr OleColor kSystemColorFlag = 0x80000000u;
constexpr OleColor kPaletteRgbFlag = 0x02000000u;

int Clamp(int channel)
{
    return channel < 0 ? 0 : (channel > 255 ? 255 : channel);
}

} // namespace

// Indices 0 to 30 are valid and others give no value; palette-backed entries return the palette's
// colour without alpha instead of standard.
std::optional<RgbValue> SystemColor(quint32 index, const QPalette &palette)
{
    if (index >= kSystemColors.size())
        return std::nullopt;
    const SystemColorEntry &entry = kSystemColors.at(index);
    if (!entry.fromPalette)
        return entry.standard;
    return FromQColor(palette.color(entry.group, entry.role));
}

// Zero or the palette flag keeps the low 24 bits as the colour, and the system flag uses them as a
// table index. An unknown index or any other top byte yields 0, so kSystemColorFlag | 15 gives the
// palette's Button colour.
RgbValue TranslateColor(OleColor colour, const QPalette &palette)
{
    const quint32 kind = colour & 0xFF000000u;
    if (kind == 0 || kind == kPaletteRgbFlag)
        return colour & 0x00FFFFFFu;
    if (kind == kSystemColorFlag)
        return SystemColor(colour & 0x00FFFFFFu, palette).value_or(0);
    return 0;
}

// Adds amount to red and green. Blue also gets amount, or, when proportional, amount scaled by
// blue / 192: shaded by -32, blue 96 becomes 80 and blue 192 becomes 160. Results are clamped only
// on the side the amount points to, the only side they can cross.
RgbValue ShadeColor(RgbValue colour, qint32 amount, bool proportional, bool softBevel)
{
    if (softBevel)
        amount /= 2; // C++ division truncates toward zero
    int red = int(colour & 0xFF) + amount;
    int green = int((colour >> 8) & 0xFF) + amount;
    int blue = int((colour >> 16) & 0xFF);
    blue += proportional ? (blue * amount) / 192 : amount;
    if (amount > 0) {
        red = std::min(red, 255);
        green = std::min(green, 255);
        blue = std::min(blue, 255);
    } else if (amount < 0) {
        red = std::max(red, 0);
        green = std::max(green, 0);
        blue = std::max(blue, 0);
    }
    return Rgb(red, green, blue);
}

// Maps each channel from 0..255 onto amount..255: with amount 176, channel 0 becomes 176 and
// channel 128 becomes 176 + 79 * 128 / 255 = 215. Clamp keeps amounts outside 0..255 in range.
RgbValue TintColor(RgbValue colour, qint32 amount)
{
    const auto tint = [amount](int channel) { return Clamp(amount + ((255 - amount) * channel) / 255); };
    return Rgb(tint(int(colour & 0xFF)), tint(int((colour >> 8) & 0xFF)), tint(int((colour >> 16) & 0xFF)));
}

// The result is opaque, since qRgb sets alpha to 255.
QRgb ToQRgb(RgbValue colour)
{
    return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Alpha is dropped.
RgbValue FromQColor(const QColor &colour)
{
    return Rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace Tulbutton
