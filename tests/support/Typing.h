#pragma once

#include <QString>

class QWidget;

// Types text into a widget key by key, as a user would. Unlike QTest::keyClicks it also
// types Persian and other non-Latin letters.
void typeText(QWidget *widget, const QString &text);
