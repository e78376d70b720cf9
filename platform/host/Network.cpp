/*
 * Keeps one process-wide pointer to the installed network and answers with a DesktopNetwork, built
 * on first use, while that pointer is null.
 */
#include "platform/host/Network.h"

#include "platform/host/DesktopNetwork.h"

namespace ts {
namespace {
Network*& Installed() {
    static Network* network = nullptr;
    return network;
}
}  // namespace

Network& Network::Current() {
    if (Network* n = Installed()) return *n;
    static DesktopNetwork desktop;
    return desktop;
}

Network* Network::SetCurrent(Network* network) {
    Network* previous = Installed();
    Installed() = network;
    return previous;
}

}  // namespace ts
