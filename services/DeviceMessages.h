#pragma once
// Messages from the host to the game: the name of a receiver node, a method name and a text argument
// (for example "SystemCallback", "IsPad", "True"). The host may send from any thread; messages wait in
// a queue and are delivered on the UI thread, in the order sent, by DeliverPending, which the
// DeviceMessagePump component of the start scene calls every frame.
//
// A message goes to the first active node of that name in the scene, to each of its components that
// knows the method (Component::Invoke with the argument as text). A message nobody takes is logged.
#include <cstddef>
#include <string>

#include "platform/scene/Component.h"

namespace ts {

class DeviceMessages {
public:
    DeviceMessages() = delete;

    // Safe from any thread.
    static void Send(std::string receiver, std::string method, std::string argument);
    // UI thread. Messages sent while delivering wait for the next call. Returns how many were taken.
    static int DeliverPending();
    static size_t PendingCount();
    // Drops what is waiting (tests).
    static void Clear();
};

class DeviceMessagePump : public Cloneable<DeviceMessagePump> {
protected:
    void Update() override { DeviceMessages::DeliverPending(); }
};

}  // namespace ts
