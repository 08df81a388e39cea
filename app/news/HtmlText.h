#pragma once

#include <QString>

// Plain text into a page and markup back to plain text.

// `text` as page text: the ampersand, the angle brackets and both quotes become character
// references, so it shows as written, also inside a quoted attribute value.
QString HtmlEscaped(const QString &text);
// The text an HTML fragment shows: its tags left out, its character references read, the
// contents of script and style elements dropped. Nothing is fetched.
QString HtmlShownText(const QString &html);

// An HTML fragment whose elements nest at most `mostDepth` deep, closed at its end: `html`
// itself when it is, with closing tags added for the elements it leaves open; otherwise what
// it shows as text (see HtmlWithoutTags). A page
// that takes in fragments so made nests no deeper than its own elements and `mostDepth`.
QString HtmlWithinDepth(const QString &html, int mostDepth);
// The text an HTML fragment shows, as page text: its tags left out, its character references
// kept as written.
QString HtmlWithoutTags(const QString &html);
