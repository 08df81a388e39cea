#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class RibbonBar;
class RibbonGroup;

// One page of the ribbon: its groups side by side in the reading direction.
class RibbonTab : public QWidget
{
    Q_OBJECT
public:
    RibbonTab(const QString &caption, RibbonBar *bar, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    RibbonGroup *addGroup(const QString &caption, int groupId);
    const QList<RibbonGroup *> &groups() const { return m_groups; }

private:
    QString m_caption;
    RibbonBar *m_bar;
    QHBoxLayout *m_layout;
    QList<RibbonGroup *> m_groups;
};
