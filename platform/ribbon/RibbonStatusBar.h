#pragma once

#include "LockKeys.h"

#include <QList>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <optional>

class QLabel;

// The ribbon's status bar: panes by id. Pane 0 shows the idle text; the standard indicator
// panes show whether Caps Lock, Num Lock and Scroll Lock are on (greyed when off). Where
// the platform does not tell the key states, the indicators show their text unchanged.
class RibbonStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    enum Pane : int
    {
        TextPane = 0,
        CapsLockPane = 59137,
        NumLockPane = 59138,
        ScrollLockPane = 59139
    };
    using LockKeyReader = std::function<std::optional<bool>(LockKey)>;

    explicit RibbonStatusBar(QWidget *parent = nullptr);

    // Adds the pane once; adding an id the bar already has changes nothing. An id that is
    // neither the text pane nor an indicator gives an empty text pane.
    void addPane(int id);
    bool hasPane(int id) const;
    QList<int> paneIds() const { return m_ids; }
    QLabel *pane(int id) const;

    void setIdleText(const QString &text);
    QString idleText() const { return m_idleText; }

    // Where the key states come from (the windowing system unless replaced).
    void setLockKeyReader(LockKeyReader reader);
    void refreshIndicators();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QList<int> m_ids;
    QList<QLabel *> m_panes;
    QString m_idleText;
    LockKeyReader m_reader;
    QTimer m_poll;
};
