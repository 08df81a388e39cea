#include "DatabaseHolder.h"

#include "Patience.h"

namespace {

// The holder's word for `mode` (database_holder.cpp).
QByteArray modeName(DatabaseHolder::Mode mode)
{
    switch (mode) {
    case DatabaseHolder::Mode::Hold:
        return QByteArrayLiteral("hold");
    case DatabaseHolder::Mode::Exclusive:
        return QByteArrayLiteral("exclusive");
    case DatabaseHolder::Mode::Crash:
        break;
    }
    return QByteArrayLiteral("crash");
}

} // namespace

DatabaseHolder::DatabaseHolder(const QString &database, Mode mode)
    : m_program(std::make_unique<SpawnedProgram>(QByteArrayLiteral(KORVEL_DATABASE_HOLDER),
                                                 QByteArrayList{modeName(mode), database.toLocal8Bit()}))
{
    // The holder says "ready" once its write is under way; the one that crashes then ends.
    m_ready = m_program->isStarted() && m_program->waitForOutput("ready", PatienceMs);
    if (mode == Mode::Crash)
        m_ready = m_ready && m_program->waitForEnd(PatienceMs);
}

// The holder reads its input to its end, then ends its write and itself (SpawnedProgram's
// end closes the input and waits).
DatabaseHolder::~DatabaseHolder() = default;
