/*
 * Wraps the style chosen for this run in a proxy that drops pictures from dialog buttons. It also
 * draws a drop-down's label in the direction of its style option, and passes everything else
 * through unchanged.
 */
#include "ProgramStyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

class ProgramStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_ComboBoxLabel) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // A painter reads text in the program's direction unless told otherwise.
        const Qt::LayoutDirection before = painter->layoutDirection();
        // The painter is handed back to the caller as it came, so its later drawing keeps the
        // caller's direction.
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->setLayoutDirection(before);
    }
};

} // namespace

void InstallProgramStyle()
{
    // The system's style as chosen for this run, with the corrections above.
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}
