#include "VisibleCaption.h"

#include <QFontMetrics>
#include <QList>
#include <QTextLayout>

#include <algorithm>

namespace Tulbutton {
namespace {

// The text as it is laid out: "&&" stands for "&", a single "&" only marks the next character, a
// line feed breaks the line and a carriage return is a space. `ends[i]` is where character i ends
// in the caption.
struct LaidOutText
{
    QString text;
    QList<qsizetype> ends;
};

LaidOutText WithoutMarks(QStringView caption)
{
    LaidOutText out;
    out.text.reserve(caption.size());
    out.ends.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar ch = caption.at(i);
        if (ch == u'&') {
            if (++i == caption.size())
                break;
            ch = caption.at(i);
        }
        if (ch == u'\n')
            ch = QChar::LineSeparator;
        else if (ch == u'\r')
            ch = u' ';
        out.text += ch;
        out.ends += i + 1;
    }
    return out;
}

struct Lines
{
    qsizetype end = 0;   // where the last line laid out ends, in the laid-out text
    bool filled = false; // the lines reach the height
};

Lines LayOut(const QString &text, const QFont &font, int width, int height)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    Lines lines;
    qreal bottom = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        bottom += leading + line.height();
        lines.end = line.textStart() + line.textLength();
        if (bottom >= height) {
            lines.filled = true;
            break;
        }
    }
    layout.endLayout();
    return lines;
}

} // namespace

qsizetype VisibleCaptionLength(const QString &caption, const QFont &font, int width, int height)
{
    if (caption.isEmpty())
        return 0;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A first stretch of about twice what the lines that can be seen hold, grown while the lines
    // laid out do not end within it, up to sixteen times that.
    const QFontMetrics metrics(font);
    const qint64 lines = height / std::max(1, metrics.lineSpacing()) + 2;
    const qint64 perLine = width / std::max(1, metrics.averageCharWidth()) + 1;
    const qint64 first = std::min<qint64>(2 * lines * perLine, caption.size());
    const qint64 longest = 16 * first;
    for (qint64 stretch = first;; stretch *= 4) {
        const bool whole = stretch >= caption.size();
        const QStringView part = QStringView(caption).first(whole ? caption.size() : qsizetype(stretch));
        const LaidOutText text = WithoutMarks(part);
        const Lines laidOut = LayOut(text.text, font, width, height);
        if (!laidOut.filled && whole)
            return caption.size();
        // A line that ends before the stretch does is the line the whole caption has there.
        const bool settled = laidOut.filled && (whole || laidOut.end < text.text.size());
        if (settled || stretch >= longest)
            return laidOut.end > 0 ? text.ends.at(laidOut.end - 1) : part.size();
    }
}

} // namespace Tulbutton
