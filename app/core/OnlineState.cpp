/*
 * Answers whether the machine is online. A forced answer comes first, then the platform's
 * reachability report, then a scan of the network interfaces.
 */
#include "OnlineState.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

std::optional<bool> &forcedState()
{
    // Holds the forced answer for the whole process; no value means no override.
    static std::optional<bool> state;
    return state;
}

// Without a reachability backend: some interface other than the loopback is up and running.
bool anyInterfaceRunning()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool IsOnline()
{
    if (forcedState())
        return *forcedState();
    // The reachability backend is loaded on the first call that finds none. An Unknown answer, or
    // no backend at all, falls back to the interface scan.
    if (QNetworkInformation::instance() ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability == QNetworkInformation::Reachability::Online;
    }
    return anyInterfaceRunning();
}

void ForceOnlineState(std::optional<bool> state)
{
    forcedState() = state;
}
