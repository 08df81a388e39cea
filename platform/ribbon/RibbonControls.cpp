/*
 * Owns an ordered list of controls and passes their signals up. A control's changed becomes the
 * collection's changed, and its executed becomes executed with the control attached.
 */
#include "RibbonControls.h"

#include "RibbonControl.h"

RibbonControls::RibbonControls(QObject *parent) : QObject(parent) {}

RibbonControl *RibbonControls::add(int id, const QString &caption)
{
    auto *control = new RibbonControl(id, caption, this);
    m_controls.append(control);
    connect(control, &RibbonControl::executed, this, [this, control] { emit executed(control); });
    connect(control, &RibbonControl::changed, this, &RibbonControls::changed);
    emit changed();
    return control;
}

RibbonControl *RibbonControls::find(int id) const
{
    for (RibbonControl *control : m_controls) {
        if (control->id() == id)
            return control;
    }
    return nullptr;
}
