#pragma once

#include <QString>

// Plain text into a page and markup back to plain text.

// `text` as page text: the ampersand, the angle brackets and both quotes become character
// references, so it shows as written, also inside a quoted attribute value.
QString HtmlEscaped(const QString &text);
// The text an HTML fragment shows: its tags left out, its character references read, the
// contents of script and style elements dropped. Nothing is fetched.
QString HtmlShownText(const QString &html);
