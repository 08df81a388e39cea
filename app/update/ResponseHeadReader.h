#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Collects the head of an HTTP answer from the blocks in which it arrives, however they are
// cut, up to its empty line. Every byte after that line is body.
class ResponseHeadReader
{
public:
    // A head longer than this is not an answer we accept.
    static constexpr qsizetype MaximumHeadSize = 64 * 1024;

    enum class State
    {
        Incomplete, // more blocks are needed
        Complete,   // head() and body() hold the parts
        TooLong     // no empty line within MaximumHeadSize bytes
    };

    // Adds a block as it arrived. Once the head is complete, further blocks are not taken:
    // they are body, for the caller to write.
    State add(QByteArrayView block);
    State state() const { return m_state; }
    // The head without its closing empty line.
    QByteArray head() const { return m_head; }
    // The bytes after the head that arrived with it.
    QByteArray body() const { return m_body; }

private:
    QByteArray m_head;
    QByteArray m_body;
    State m_state = State::Incomplete;
};
