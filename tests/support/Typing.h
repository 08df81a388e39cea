#pragma once

#include <QString>

class QWidget;

// Types text into a widget key by key, as a user would. Unlike QTest::keyClicks it also
// types Persian and other non-Latin letters.
void typeText(QWidget *widget, const QString &text);

// Clicks the middle of `widget` with the left button as the windowing system brings a click:
// to its window first, so that a window blocked by a modal one does not take it (a click
// sent to the widget itself would pass by the modal window).
void clickThroughItsWindow(QWidget *widget);
