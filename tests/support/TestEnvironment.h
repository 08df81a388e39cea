#pragma once

#include <QtTest>

// Gives the test process fresh HOME, config, data and runtime folders (so settings,
// locks and files of one test never reach another or the user's own), then runs the
// Qt Test class like QTEST_MAIN.
namespace TestEnvironment {
void isolate();
}

#define KORVEL_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        TestEnvironment::isolate();                                                                          \
        QApplication app(argc, argv);                                                                        \
        QApplication::setApplicationName(QStringLiteral("Korvel"));                                          \
        QApplication::setLayoutDirection(Qt::RightToLeft);                                                   \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
