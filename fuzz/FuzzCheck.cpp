#include "FuzzCheck.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

void FuzzCheck(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken property: %s\n", what);
    std::abort();
}

void StartFuzzGui()
{
    // Qt reads its own options from the arguments it is given and removes them; libFuzzer's
    // arguments are kept away from it.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    SilenceQtMessages();
}

void SilenceQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}
