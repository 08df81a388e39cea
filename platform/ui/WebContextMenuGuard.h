#pragma once

#include <QObject>

// Keeps the embedded web pages of every window from opening their own context menu: once
// installed, each web view is told to show none when it is first shown. Other widgets keep
// their menus.
class WebContextMenuGuard : public QObject
{
    Q_OBJECT
public:
    // Installs the guard for the whole program (once; later calls do nothing).
    static void install();
    static bool isInstalled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
