#include "services/DeviceMessages.h"

#include <mutex>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace ts {
namespace {

struct Message {
    std::string receiver, method, argument;
};

// The one lock of the game: it guards only the hand-over from host threads to the UI thread.
std::mutex gMutex;
std::vector<Message> gQueue;

Node* FindActive(Node* node, const std::string& name) {
    if (!node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (size_t i = 0; i < node->childCount(); ++i)
        if (Node* found = FindActive(node->child(i), name)) return found;
    return nullptr;
}

}  // namespace

void DeviceMessages::Send(std::string receiver, std::string method, std::string argument) {
    std::lock_guard lock(gMutex);
    gQueue.push_back({std::move(receiver), std::move(method), std::move(argument)});
}

size_t DeviceMessages::PendingCount() {
    std::lock_guard lock(gMutex);
    return gQueue.size();
}

void DeviceMessages::Clear() {
    std::lock_guard lock(gMutex);
    gQueue.clear();
}

int DeviceMessages::DeliverPending() {
    // Called every frame: a frame with no message takes the lock and nothing else.
    std::vector<Message> batch;
    {
        std::lock_guard lock(gMutex);
        if (gQueue.empty()) return 0;
        batch.swap(gQueue);
    }
    int taken = 0;
    World* world = World::Current();
    for (const Message& m : batch) {
        Node* node = world ? FindActive(world->root(), m.receiver) : nullptr;
        if (!node) {
            LogWarning("host message " + ForLog(m.method) + "(" + ForLog(m.argument) +
                       "): no active node \"" + ForLog(m.receiver) + "\"");
            continue;
        }
        Scalar arg;
        arg.kind = Scalar::Kind::String;
        arg.text = m.argument;
        bool known = false;
        // A snapshot: a receiver may add or remove components while it handles the message.
        std::vector<Ref<Component>> components;
        for (const auto& c : node->components()) components.emplace_back(c.get());
        for (const auto& ref : components) {
            Component* c = ref.get();
            if (c && c->isActiveAndEnabled() && c->Invoke(m.method, arg)) known = true;
        }
        if (known)
            ++taken;
        else
            LogWarning("host message " + ForLog(m.method) + "(" + ForLog(m.argument) + "): \"" +
                       ForLog(m.receiver) + "\" has no such method");
    }
    return taken;
}

}  // namespace ts
