#pragma once

#include "OstrelTypes.h"

#include <QPalette>

#include <optional>

// The colour arithmetic of the Ostrel button, on plain RGB values (red in the low byte).
namespace Tulbutton {

// The RGB value of system colour `index` (0 to 30): taken from `palette` where Qt has a matching
// colour role, otherwise the platform's standard value. std::nullopt for an unknown index.
std::optional<RgbValue> SystemColor(quint32 index, const QPalette &palette);

// The RGB value of an OLE colour; a colour that cannot be translated gives 0 (black).
RgbValue TranslateColor(OleColor colour, const QPalette &palette);

// Moves every channel by `amount` (blue scaled by its own value when `proportional`), clamped to
// 0..255. Under `softBevel` the amount is halved first, truncating toward zero.
RgbValue ShadeColor(RgbValue colour, qint32 amount, bool proportional, bool softBevel);

// Moves every channel toward white: channel := amount + ((255 - amount) * channel) \ 255.
RgbValue TintColor(RgbValue colour, qint32 amount);

// Conversions between RGB values and Qt's colour types.
QRgb ToQRgb(RgbValue colour);
RgbValue FromQColor(const QColor &colour);

} // namespace Tulbutton
