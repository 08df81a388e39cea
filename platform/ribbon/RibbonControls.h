#pragma once

#include "RibbonControl.h"
#include <QList>
#include <QObject>

// An ordered collection of ribbon controls (a group's buttons, the application menu, the
// tab row, the quick buttons). It owns its controls and reports when one is chosen.
class RibbonControls : public QObject
{
    Q_OBJECT
public:
    explicit RibbonControls(QObject *parent = nullptr);

    // Adds a plain button at the end and returns it.
    RibbonControl *add(int id, const QString &caption);

    const QList<RibbonControl *> &controls() const { return m_controls; }
    int count() const { return int(m_controls.size()); }
    // The first control with this id, or none.
    RibbonControl *find(int id) const;

signals:
    // A control was added or its look changed: views show the collection anew.
    void changed();
    void executed(RibbonControl *control);

private:
    QList<RibbonControl *> m_controls;
};
