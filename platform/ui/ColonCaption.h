#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// Captions are stored as the windows have always stored them, with the colon first
// (":عنوان"). A right-to-left reader expects the colon after the word, at its left. Drawn as
// a left-to-right paragraph the colon lands there, while the caption keeps its text and stands
// on the side it is aligned to (`side` is absolute: Qt::AlignRight or Qt::AlignLeft). A blank
// stored between the colon and the word (": نام بانک") is not drawn, so that every caption
// reads "word:". Only single-line captions without markup are drawn this way.
void ShowColonAfterWord(QLabel *label, Qt::Alignment side = Qt::AlignRight);

// A new caption label shown that way, named `objectName`.
QLabel *MakeColonCaption(const QString &caption, QWidget *parent, const QString &objectName = {});
