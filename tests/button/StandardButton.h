#pragma once

#include "Ostrel.h"

#include <QWidget>

// The size of the button that the painting tests look at.
inline constexpr int kW = 40;
inline constexpr int kH = 20;

// A 40 x 20 button without caption or picture, in the `Force Standard` scheme: face &HC0C0C0, light
// &HDFDFDF, hilite &HFFFFFF, shadow &H808080, dark shadow 0, selection &H800000 / &HD1ADAD.
struct StandardButton
{
    QWidget host;
    Ostrel *button;

    explicit StandardButton(qint32 style)
    {
        button = new Ostrel(&host);
        button->setCaption(QString());
        button->setColorScheme(Tulbutton::ForceStandard);
        button->setButtonType(Tulbutton::ButtonTypes(style));
        button->setGeometry(5, 5, kW, kH);
        host.resize(60, 40);
        host.show(); // delivers the pending size change
    }
};
