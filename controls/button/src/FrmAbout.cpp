/*
 * Builds a small fixed-size dialog that shows the control's version and terms in three labels,
 * above one instance of the button control itself. That button's Click closes the dialog. Every
 * widget is created in the constructor and is owned by the dialog through Qt parenting.
 */
#include "FrmAbout.h"

#include "Ostrel.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Tulbutton;

FrmAbout::FrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral(" "));
    setLayoutDirection(Qt::LeftToRight);
    // A white window colour together with auto-fill gives the dialog a white background, whatever
    // the style's default is.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Label1 = new QLabel(
        QStringLiteral("Ostrel button control, version %1").arg(QString::fromLatin1(Ostrel::ControlVersion)),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label2 =
        new QLabel(QStringLiteral("Free to use in any program, changed or unchanged, at no cost."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(
        QStringLiteral("Comments and suggestions are welcome through the project's issue tracker."), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    // The dialog's only button is an Ostrel set up through its own setters, so the About box also
    // shows the control at work.
    Ostrel1 = new Ostrel(this);
    Ostrel1->setObjectName(QStringLiteral("Ostrel1"));
    Ostrel1->setButtonType(KDE2);
    Ostrel1->setColorScheme(UseWindows);
    Ostrel1->setShowFocusRect(true);
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setPointSizeF(8.25);
    Ostrel1->setFontProperty(buttonFont);
    Ostrel1->setCaption(QStringLiteral("Back"));
    Ostrel1->setFixedSize(75, 25);
    connect(Ostrel1, &Ostrel::Click, this, &FrmAbout::Ostrel1_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Ostrel1, 0, Qt::AlignRight);
    // SetFixedSize makes the dialog take exactly the layout's size hint, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmAbout::Ostrel1_Click()
{
    // Closing the dialog hides it, which ends the exec() loop that Ostrel::About started.
    close();
}
