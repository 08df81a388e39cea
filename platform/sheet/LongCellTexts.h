#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// Cell texts that fit a cell but not the workbook library, put into the finished workbook
// afterwards. A cell holds 32,767 characters as the reader shows them; the library takes at
// most 32,767 characters as they are passed on, and a text that looks like the format's escape
// of a character is passed with its underscore escaped ("_x005F_"), which the reader shows as
// one character. Such a cell is written by the library with a stand-in, and its text is put in
// the stand-in's place here.
class LongCellTexts
{
public:
    // What the library writes in place of a long text.
    static QByteArray standIn();

    // Remembers the text of the cell at `row` and `column` (from 0), as the cell's XML is to hold
    // it: UTF-8, escapes of the format included. Cells are added in the order they are written.
    void add(std::int64_t row, int column, QByteArray text);
    bool isEmpty() const { return m_cells.isEmpty(); }
    void clear() { m_cells.clear(); }

    // Writes the workbook `workbook` again as `patched` (an existing file, which is replaced),
    // with each remembered cell holding its text. False, with the Persian cause in *cause.
    bool putInto(const QString &workbook, const QString &patched, QString *cause) const;

private:
    struct Cell
    {
        QByteArray reference; // "G12"
        QByteArray text;
    };
    QList<Cell> m_cells;
};
