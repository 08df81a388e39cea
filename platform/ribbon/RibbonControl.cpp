/*
 * Holds one ribbon command. The setters signal only real changes, so views rebuild no more than
 * needed, and execute just raises executed.
 */
#include "RibbonControl.h"

RibbonControl::RibbonControl(int id, const QString &caption, QObject *parent)
    : QObject(parent), m_id(id), m_caption(caption), m_iconKey(id)
{
}

void RibbonControl::setIconKey(int key)
{
    if (m_iconKey == key)
        return;
    m_iconKey = key;
    emit changed();
}

void RibbonControl::setBeginGroup(bool on)
{
    if (m_beginGroup == on)
        return;
    m_beginGroup = on;
    emit changed();
}

void RibbonControl::execute()
{
    emit executed();
}
