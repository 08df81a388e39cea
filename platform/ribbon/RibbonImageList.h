#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>

// Pictures under numeric keys; a ribbon control shows the picture whose key is its icon key.
class RibbonImageList : public QObject
{
    Q_OBJECT
public:
    explicit RibbonImageList(QObject *parent = nullptr);

    void add(int key, const QIcon &icon);
    // Adds the picture file (e.g. an SVG of a resource); false when it cannot be read.
    bool addFile(int key, const QString &filePath);

    bool contains(int key) const { return m_icons.contains(key); }
    // The picture of `key`, or a null icon.
    QIcon icon(int key) const { return m_icons.value(key); }
    QList<int> keys() const;

signals:
    void changed();

private:
    QHash<int, QIcon> m_icons;
};
