#pragma once

#include <QObject>
#include <QString>

// One command of the ribbon: a numeric command id and a caption. Whatever shows it (a large
// button of a group, an entry of the application menu, a button on the tab row, a small
// quick button) runs execute() when the user chooses it.
class RibbonControl : public QObject
{
    Q_OBJECT
public:
    RibbonControl(int id, const QString &caption, QObject *parent = nullptr);

    int id() const { return m_id; }
    // The caption exactly as given, blanks included.
    QString caption() const { return m_caption; }

    // The key of the image list entry the control shows; its command id unless set.
    int iconKey() const { return m_iconKey; }
    void setIconKey(int key);

    // A separator line stands before the control.
    bool beginGroup() const { return m_beginGroup; }
    void setBeginGroup(bool on);

    // Free placement flags, kept for the host.
    int flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }

public slots:
    void execute();

signals:
    void executed();
    // The look of the control changed (icon key, separator).
    void changed();

private:
    int m_id;
    QString m_caption;
    int m_iconKey;
    bool m_beginGroup = false;
    int m_flags = 0;
};
