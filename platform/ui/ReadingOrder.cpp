#include "ReadingOrder.h"

#include <QList>
#include <QStringList>

namespace {

constexpr char16_t LeftToRightIsolate = LeftToRightRunStart;
constexpr char16_t RightToLeftIsolate = u'\u2067';
constexpr char16_t FirstStrongIsolate = u'\u2068';
constexpr char16_t PopDirectionalIsolate = RunEnd;

bool opensIsolate(QChar c)
{
    return c == LeftToRightIsolate || c == RightToLeftIsolate || c == FirstStrongIsolate;
}

enum class Kind
{
    Latin,   // a strong left-to-right letter, or a whole isolated run
    Persian, // a strong right-to-left letter
    Digit,
    Neutral, // blanks and punctuation
};

// One letter of the text, or a whole isolated run (opening mark to closing mark).
struct Piece
{
    QString text;
    Kind kind;
    bool rightToLeft = false; // where it stands once the digits and neutrals are resolved
};

Kind kindOf(QChar c)
{
    switch (c.direction()) {
    case QChar::DirL:
        return Kind::Latin;
    case QChar::DirR:
    case QChar::DirAL:
        return Kind::Persian;
    case QChar::DirEN:
    case QChar::DirAN:
        return Kind::Digit;
    default:
        return Kind::Neutral;
    }
}

QList<Piece> piecesOf(const QString &line)
{
    QList<Piece> pieces;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (opensIsolate(c)) {
            qsizetype end = i + 1;
            for (int depth = 1; end < line.size() && depth > 0; ++end) {
                if (opensIsolate(line.at(end)))
                    ++depth;
                else if (line.at(end) == PopDirectionalIsolate)
                    --depth;
            }
            pieces.append({line.mid(i, end - i), Kind::Latin});
            i = end - 1;
            continue;
        }
        // Combining marks and joiners belong to the letter before them.
        const QChar::Direction direction = c.direction();
        if (!pieces.isEmpty() && (direction == QChar::DirNSM || direction == QChar::DirBN)) {
            pieces.last().text += c;
            continue;
        }
        pieces.append({QString(c), kindOf(c)});
    }
    return pieces;
}

// Resolves each piece to the side it takes on a left-to-right line: digits go with the letters
// before them, blanks and punctuation with the letters on both sides when these agree, and to
// the line's own left-to-right direction otherwise.
void resolve(QList<Piece> &pieces)
{
    bool persianBefore = false;
    for (Piece &piece : pieces) {
        if (piece.kind == Kind::Latin || piece.kind == Kind::Persian)
            persianBefore = piece.kind == Kind::Persian;
        if (piece.kind != Kind::Neutral)
            piece.rightToLeft = piece.kind == Kind::Persian || (piece.kind == Kind::Digit && persianBefore);
    }
    for (qsizetype i = 0; i < pieces.size();) {
        if (pieces.at(i).kind != Kind::Neutral) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < pieces.size() && pieces.at(end).kind == Kind::Neutral)
            ++end;
        const bool before = i > 0 && pieces.at(i - 1).rightToLeft;
        const bool after = end < pieces.size() && pieces.at(end).rightToLeft;
        for (qsizetype k = i; k < end; ++k)
            pieces[k].rightToLeft = before && after;
        i = end;
    }
}

// Punctuation read from the other end: its order reversed, its brackets turned round.
QString readBackwards(const QList<Piece> &neutrals)
{
    QString read;
    for (qsizetype i = neutrals.size() - 1; i >= 0; --i)
        for (const QChar c : neutrals.at(i).text)
            read += c.mirroredChar();
    return read;
}

// A left-to-right stretch of the line, in reading order for a right-to-left line: the
// punctuation around its words read from the other end, its words kept as one run.
QString readLatinStretch(const QList<Piece> &stretch)
{
    qsizetype first = 0, last = stretch.size() - 1;
    while (first <= last && stretch.at(first).kind == Kind::Neutral)
        ++first;
    while (last >= first && stretch.at(last).kind == Kind::Neutral)
        --last;
    if (first > last)
        return readBackwards(stretch);
    QString words;
    for (qsizetype i = first; i <= last; ++i)
        words += stretch.at(i).text;
    const bool alreadyIsolated = first == last && opensIsolate(words.at(0));
    return readBackwards(stretch.mid(last + 1)) + (alreadyIsolated ? words : LeftToRightRun(words)) +
           readBackwards(stretch.mid(0, first));
}

QString readLine(const QString &line)
{
    QList<Piece> pieces = piecesOf(line);
    resolve(pieces);
    QStringList stretches;
    for (qsizetype i = 0; i < pieces.size();) {
        qsizetype end = i;
        const bool rightToLeft = pieces.at(i).rightToLeft;
        while (end < pieces.size() && pieces.at(end).rightToLeft == rightToLeft)
            ++end;
        const QList<Piece> stretch = pieces.mid(i, end - i);
        if (rightToLeft) {
            QString text;
            for (const Piece &piece : stretch)
                text += piece.text;
            stretches.prepend(text);
        } else {
            stretches.prepend(readLatinStretch(stretch));
        }
        i = end;
    }
    return stretches.join(QString());
}

} // namespace

std::optional<Qt::LayoutDirection> FirstStrongDirection(const QString &text)
{
    int isolated = 0; // the letters of an isolated run do not count
    for (const QChar c : text) {
        if (opensIsolate(c))
            ++isolated;
        else if (c == PopDirectionalIsolate && isolated > 0)
            --isolated;
        if (isolated > 0)
            continue;
        switch (kindOf(c)) {
        case Kind::Latin:
            return Qt::LeftToRight;
        case Kind::Persian:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return std::nullopt;
}

bool ReadsLeftToRight(const QString &text)
{
    return FirstStrongDirection(text) == Qt::LeftToRight;
}

QString LeftToRightRun(const QString &value)
{
    return QChar(LeftToRightIsolate) + value + QChar(PopDirectionalIsolate);
}

bool HoldsLeftToRightRun(const QString &text)
{
    return text.contains(LeftToRightIsolate);
}

QString IsolatedRun(const QString &text)
{
    return QChar(FirstStrongIsolate) + text + QChar(PopDirectionalIsolate);
}

QString StoredTextRun(const QString &text)
{
    return ReadsLeftToRight(text) ? LeftToRightRun(text) : IsolatedRun(text);
}

QString RightToLeftReading(const QString &writtenForLeftToRightLine)
{
    QStringList lines = writtenForLeftToRightLine.split(u'\n');
    for (QString &line : lines)
        line = readLine(line);
    return lines.join(u'\n');
}
