/*
 * Builds the converter's start window, which holds a title banner, an About menu entry and two
 * buttons that each open one conversion window. Both button slots go through runConversion. It
 * shows the chosen window modally and closes the start window only when that dialog is accepted,
 * so cancelling returns the user to the choice. The About entry passes a message with the program
 * name and contact lines to TellLeft, then passes the same web address to Link.
 */
#include "Main.h"

#include "ConverterMessages.h"
#include "KVDC12.h"
#include "KVDC23.h"
#include "settings/AppSettings.h"
#include "shell/Shell.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Used as the window title, as the banner text and as the first line of the About message.
const QString ProgramName = u"Korvel Database Convert"_s;

// The button gets a parent, so the parent's widget tree owns and deletes it; the object name lets
// code look it up by name.
QPushButton *choiceButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumHeight(36);
    return button;
}

} // namespace

Main::Main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(u"Main"_s);
    setWindowTitle(ProgramName);
    // Set explicitly here as in main, so this window is laid out left to right whatever the
    // locale's direction.
    setLayoutDirection(Qt::LeftToRight);
    setFont(QFont(u"Tahoma"_s, 9));

    auto *about = menuBar()->addAction(u" درباره "_s);
    about->setObjectName(u"About"_s);
    connect(about, &QAction::triggered, this, &Main::About_Click);

    auto *central = new QWidget(this);
    auto *picture = new QLabel(ProgramName, central);
    picture->setObjectName(u"Picture"_s);
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(360, 72);
    picture->setStyleSheet(
        u"background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1f4e79, stop:1 #5b9bd5);"
        u"color: white; font-size: 16pt; font-weight: bold;"_s);
    // Both buttons are kept in members so that the tab order and initial focus below can refer to
    // them.
    Command1 = choiceButton(central, u"Command1"_s, u"تبديل بانک نسخه 1 به نسخه 2"_s);
    Command2 = choiceButton(central, u"Command2"_s, u"تبديل بانک نسخه 2 به نسخه 3"_s);
    connect(Command1, &QPushButton::clicked, this, &Main::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Main::Command2_Click);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(picture);
    layout->addWidget(Command1);
    layout->addWidget(Command2);
    setCentralWidget(central);
    // Tab moves from the first conversion to the second, and focus starts on the first so a key
    // press can choose it without the mouse.
    setTabOrder(Command1, Command2);
    Command1->setFocus();
}

template <class Window> void Main::runConversion()
{
    // The window lives in this stack frame and exec blocks until it closes, so it is destroyed
    // right after its result is read.
    Window window(this);
    // Only an accepted dialog ends the program; a rejected one leaves the start window open for
    // another choice.
    if (window.exec() == QDialog::Accepted)
        close();
}

void Main::Command1_Click()
{
    runConversion<KVDC12>();
}

void Main::Command2_Click()
{
    runConversion<KVDC23>();
}

void Main::About_Click()
{
    // Lines are joined with CR LF pairs, with a blank line after the program name; the web line
    // and the Link call below build the same address with the same scheme argument.
    TellLeft(this, ProgramName + u"\r\n\r\n"_s + u"Programmer: the Korvel team"_s + u"\r\n"_s +
                       u"E-mail: info@"_s + AppSettings::makerHost() + u"\r\n"_s + u"Web: "_s +
                       AppSettings::makerUrl(u"http"_s));
    Link(AppSettings::makerUrl(u"http"_s));
}
