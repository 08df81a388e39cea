#include "WebContextMenuGuard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<WebContextMenuGuard> &installedGuard()
{
    static QPointer<WebContextMenuGuard> guard;
    return guard;
}

bool isWebView(const QObject *object)
{
    // By class name, so that programs without the web engine need not link it.
    return object->inherits("QWebEngineView");
}

} // namespace

void WebContextMenuGuard::install()
{
    if (installedGuard() || !qApp)
        return;
    auto *guard = new WebContextMenuGuard(qApp);
    installedGuard() = guard;
    qApp->installEventFilter(guard);
    // Views that exist already.
    const auto widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (isWebView(widget))
            widget->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

bool WebContextMenuGuard::isInstalled()
{
    return installedGuard() != nullptr;
}

bool WebContextMenuGuard::eventFilter(QObject *watched, QEvent *event)
{
    // The web view asks its own policy before it builds a menu; Polish comes before the
    // first showing of every widget.
    if ((event->type() == QEvent::Polish || event->type() == QEvent::Show) && isWebView(watched))
        static_cast<QWidget *>(watched)->setContextMenuPolicy(Qt::NoContextMenu);
    return false;
}
