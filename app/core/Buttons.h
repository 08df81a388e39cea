#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

// The push buttons of Korvel's windows, made and wired in one place.
QWidget *MakeButton(QWidget *parent, const QString &objectName, const QString &caption);
// Runs `handler` whenever the user clicks `button` (made by MakeButton).
void OnClick(QWidget *button, QObject *context, std::function<void()> handler);
void SetButtonCaption(QWidget *button, const QString &caption);
