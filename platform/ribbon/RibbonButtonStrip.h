#pragma once

#include <QWidget>

class QBoxLayout;
class RibbonBar;
class RibbonControls;

// Shows a collection of ribbon controls as a row of tool buttons, in one of the ribbon's
// three button looks, and shows it anew whenever the collection or the images change.
class RibbonButtonStrip : public QWidget
{
    Q_OBJECT
public:
    enum class Look
    {
        Large,    // 32-pixel picture with the caption under it (the buttons of a group)
        TextOnly, // caption only (the tab row)
        SmallIcon // 16-pixel picture only (the quick buttons)
    };

    RibbonButtonStrip(RibbonControls *controls, Look look, RibbonBar *bar, QWidget *parent = nullptr);

    RibbonControls *controls() const { return m_controls; }

private:
    void rebuild();

    RibbonControls *m_controls;
    Look m_look;
    RibbonBar *m_bar;
    QBoxLayout *m_layout;
};
