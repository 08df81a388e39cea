/*
 * Keeps icons under integer keys and signals after each addition, so every view showing them
 * rebuilds once per add.
 */
#include "RibbonImageList.h"

#include <QImageReader>
#include <algorithm>

RibbonImageList::RibbonImageList(QObject *parent) : QObject(parent) {}

void RibbonImageList::add(int key, const QIcon &icon)
{
    // A key already present has its icon replaced.
    m_icons.insert(key, icon);
    emit changed();
}

bool RibbonImageList::addFile(int key, const QString &filePath)
{
    QImageReader reader(filePath);
    if (!reader.canRead())
        return false;
    add(key, QIcon(filePath));
    return true;
}

QList<int> RibbonImageList::keys() const
{
    QList<int> keys = m_icons.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}
