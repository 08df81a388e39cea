#include "ResponseHeadReader.h"

ResponseHeadReader::State ResponseHeadReader::add(QByteArrayView block)
{
    if (m_state != State::Incomplete)
        return m_state;
    // Search only where the end could newly be: three bytes of the earlier blocks and the new.
    const qsizetype searchFrom = qMax<qsizetype>(0, m_head.size() - 3);
    m_head.append(block);
    const qsizetype end = m_head.indexOf("\r\n\r\n", searchFrom);
    if (end >= 0 && end <= MaximumHeadSize) {
        m_body = m_head.mid(end + 4);
        m_head.truncate(end);
        m_state = State::Complete;
    } else if (m_head.size() > MaximumHeadSize + 3) {
        m_head.clear();
        m_state = State::TooLong;
    }
    return m_state;
}
