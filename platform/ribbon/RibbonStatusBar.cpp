/*
 * Runs the ribbon's status bar, where each pane is a label kept at the same index in m_ids and
 * m_panes. Lock-key indicator panes are permanent widgets, enabled while their key is on. Other
 * panes share the remaining width. Indicator states come from a replaceable reader, asked on each
 * pane add, on show and every 250 ms while shown.
 */
#include "RibbonStatusBar.h"

#include "RibbonStyle.h"

#include <QEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

std::optional<LockKey> indicatorKey(int id)
{
    switch (id) {
    case RibbonStatusBar::CapsLockPane:
        return LockKey::CapsLock;
    case RibbonStatusBar::NumLockPane:
        return LockKey::NumLock;
    case RibbonStatusBar::ScrollLockPane:
        return LockKey::ScrollLock;
    default:
        // Any other id is not an indicator, so addPane makes it a text pane.
        return std::nullopt;
    }
}

QString indicatorText(LockKey key)
{
    switch (key) {
    case LockKey::CapsLock:
        return u"CAPS"_s;
    case LockKey::NumLock:
        return u"NUM"_s;
    case LockKey::ScrollLock:
        return u"SCRL"_s;
    }
    return {};
}

} // namespace

RibbonStatusBar::RibbonStatusBar(QWidget *parent) : QStatusBar(parent), m_reader(ReadLockKeyState)
{
    setObjectName(u"RibbonStatusBar"_s);
    setSizeGripEnabled(false);
    setStyleSheet(RibbonStatusBarStyleSheet());
    // The lock keys have no event of their own; their lights are looked at while shown.
    m_poll.setInterval(250);
    connect(&m_poll, &QTimer::timeout, this, &RibbonStatusBar::refreshIndicators);
}

void RibbonStatusBar::addPane(int id)
{
    if (hasPane(id))
        return;
    auto *label = new QLabel(this);
    label->setFont(font());
    label->setProperty("paneId", id);
    if (const std::optional<LockKey> key = indicatorKey(id)) {
        label->setObjectName(u"RibbonIndicator"_s);
        label->setText(indicatorText(*key));
        label->setAlignment(Qt::AlignCenter);
        addPermanentWidget(label);
    } else {
        label->setObjectName(u"RibbonTextPane"_s);
        // Only pane 0 starts with the idle text; other text panes start empty.
        if (id == TextPane)
            label->setText(m_idleText);
        addWidget(label, 1);
    }
    m_ids.append(id);
    m_panes.append(label);
    // A new indicator shows the current key state at once rather than at the next poll.
    refreshIndicators();
}

void RibbonStatusBar::changeEvent(QEvent *event)
{
    // Under the bar's style sheet the panes take no font from it: each is handed the bar's font.
    if (event->type() == QEvent::FontChange)
        for (QLabel *pane : std::as_const(m_panes))
            pane->setFont(font());
    QStatusBar::changeEvent(event);
}

bool RibbonStatusBar::hasPane(int id) const
{
    return m_ids.contains(id);
}

QLabel *RibbonStatusBar::pane(int id) const
{
    const qsizetype index = m_ids.indexOf(id);
    // The indices match because addPane appends to both lists together and nothing removes from
    // them.
    return index < 0 ? nullptr : m_panes.at(index);
}

void RibbonStatusBar::setIdleText(const QString &text)
{
    m_idleText = text;
    if (QLabel *label = pane(TextPane))
        label->setText(text);
}

void RibbonStatusBar::setLockKeyReader(LockKeyReader reader)
{
    m_reader = std::move(reader);
    refreshIndicators();
}

void RibbonStatusBar::refreshIndicators()
{
    for (qsizetype i = 0; i < m_ids.size(); ++i) {
        const std::optional<LockKey> key = indicatorKey(m_ids.at(i));
        if (!key)
            continue;
        const std::optional<bool> on = m_reader ? m_reader(*key) : std::nullopt;
        // An unknown state, or no reader at all, leaves the indicator enabled, so it shows its
        // text unchanged instead of greyed.
        m_panes.at(i)->setEnabled(on.value_or(true));
    }
}

void RibbonStatusBar::showEvent(QShowEvent *event)
{
    QStatusBar::showEvent(event);
    refreshIndicators();
    // Polling runs only while the bar is shown; hideEvent stops it again.
    m_poll.start();
}

void RibbonStatusBar::hideEvent(QHideEvent *event)
{
    m_poll.stop();
    QStatusBar::hideEvent(event);
}
