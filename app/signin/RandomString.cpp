/*
 * Draws each character of the result from the pool's code points with QRandomGenerator::system().
 */
#include "RandomString.h"

#include <QList>
#include <QRandomGenerator>

QString RandomString(const QString &pool, int length)
{
    // Working in UCS-4 code points keeps a surrogate pair together as one character.
    const QList<uint> characters = pool.toUcs4();
    if (characters.isEmpty() || length < 1)
        return {};
    QList<uint> drawn;
    drawn.reserve(length);
    QRandomGenerator *source = QRandomGenerator::system();
    while (drawn.size() < length)
        drawn.append(characters.at(qsizetype(source->bounded(quint32(characters.size())))));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(drawn.constData()), drawn.size());
}
