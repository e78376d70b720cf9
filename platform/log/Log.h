#pragma once
// The game's debug log. Every line goes to stderr and to the sinks that are listening
// (the automation driver listens so scripts can `expect log`).
#include <functional>
#include <string>
#include <string_view>

namespace ts {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) {
    Log(LogLevel::Info, m);
}
inline void LogWarning(std::string_view m) {
    Log(LogLevel::Warning, m);
}
inline void LogError(std::string_view m) {
    Log(LogLevel::Error, m);
}

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Returns an id for RemoveLogSink.
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);
// Quiet mode keeps stderr clean in tests that provoke many errors; sinks still get every line.
void SetLogToStderr(bool on);

}  // namespace ts
