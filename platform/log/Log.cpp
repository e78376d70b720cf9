/*
 * Writes a line to stderr, unless that is switched off, then hands it to the registered sinks in
 * the order they were added. The sink list, the stderr switch and the id counter are
 * function-local statics, so they exist on first use even when other static initialisers log.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace ts {
namespace {
struct SinkEntry {
    int id;
    LogSink sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
bool& ToStderr() {
    static bool on = true;
    return on;
}
int& NextId() {
    static int id = 1;
    return id;
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (ToStderr()) {
        const char* tag = level == LogLevel::Error     ? "error"
                          : level == LogLevel::Warning ? "warning"
                                                       : "info";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
    }
    // Copy so a sink may add or remove sinks while we deliver.
    auto sinks = Sinks();
    // A sink removed during this loop still gets the current line; one added gets only later
    // lines.
    for (auto& s : sinks) s.sink(level, message);
}

int AddLogSink(LogSink sink) {
    int id = NextId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void RemoveLogSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void SetLogToStderr(bool on) {
    ToStderr() = on;
}

}  // namespace ts
