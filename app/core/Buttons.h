#pragma once

#include <QString>
#include <functional>

class QObject;
class QPixmap;
class QWidget;

// The push buttons of Korvel's windows: Ostrel buttons made from Korvel's stored button
// design and wired in one place.
QWidget *MakeButton(QWidget *parent, const QString &objectName, const QString &caption);
// Runs `handler` whenever the user clicks `button` (made by MakeButton).
void OnClick(QWidget *button, QObject *context, std::function<void()> handler);
// Enables or disables a button; a disabled one is drawn on a pale face, so that it reads as
// disabled and its caption stays legible.
void SetButtonEnabled(QWidget *button, bool enabled);
void SetButtonCaption(QWidget *button, const QString &caption);
QString ButtonCaption(const QWidget *button);
// Where a button's picture stands beside its caption, as seen on the screen.
enum class PictureSide
{
    Left,
    Right
};
// The picture shown beside the caption (or alone, for a caption-less button).
void SetButtonPicture(QWidget *button, const QPixmap &picture, PictureSide side = PictureSide::Left);
