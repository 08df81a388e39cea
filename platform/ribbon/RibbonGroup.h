#pragma once

#include <QFrame>

class RibbonBar;
class RibbonControls;

// A group of large buttons on a ribbon tab, with its caption under them.
class RibbonGroup : public QFrame
{
    Q_OBJECT
public:
    RibbonGroup(const QString &caption, int groupId, RibbonBar *bar, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    int groupId() const { return m_groupId; }
    RibbonControls *controls() const { return m_controls; }

private:
    QString m_caption;
    int m_groupId;
    RibbonControls *m_controls;
};
