#include "Main_Page.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>

using namespace Qt::StringLiterals;

Main_Page::Main_Page(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(u"Main_Page"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"کورول - صفحه اصلي"_s);
    setFont(QFont(u"IRANSansWeb(FaNum)"_s, 9));
    setFixedSize(1000, 660);
}

void Main_Page::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::exit(0);
}
