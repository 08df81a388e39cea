#include "UnaskedWindows.h"

#include <QPointer>
#include <QVector>

namespace UnaskedWindows {

namespace {

struct Waiting
{
    QPointer<QObject> context;
    std::function<void()> open;
};

// The window's thread's own: tasks and windows live there.
int holds = 0;
QVector<Waiting> &waiting()
{
    static QVector<Waiting> windows;
    return windows;
}

} // namespace

void open(QObject *context, std::function<void()> open)
{
    if (!context)
        return;
    if (holds == 0)
        return open();
    waiting().append({context, std::move(open)});
}

bool areHeld()
{
    return holds > 0;
}

Hold::Hold()
{
    ++holds;
}

Hold::~Hold()
{
    if (--holds > 0)
        return;
    // From the event loop, after what ended the task has run; each window opens on its own turn,
    // so that one left waiting while another is shown keeps its place.
    for (Waiting &window : waiting()) {
        if (window.context)
            QMetaObject::invokeMethod(window.context, std::move(window.open), Qt::QueuedConnection);
    }
    waiting().clear();
}

} // namespace UnaskedWindows
