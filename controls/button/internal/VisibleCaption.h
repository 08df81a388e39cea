#pragma once

#include <QFont>
#include <QString>

namespace Tulbutton {

// How many characters of `caption`, word-wrapped in `font` to lines `width` logical pixels wide
// ("&" marking the access key, as the caption is drawn), the lines that fill `height` pixels hold:
// the whole caption when its lines fit, otherwise up to the end of the first line that reaches the
// bottom (at least one line). The rest cannot be seen and is neither laid out nor drawn, so a
// caption of any length costs what its visible lines cost: only a stretch of the caption somewhat
// longer than those lines could hold is ever looked at.
qsizetype VisibleCaptionLength(const QString &caption, const QFont &font, int width, int height);

} // namespace Tulbutton
