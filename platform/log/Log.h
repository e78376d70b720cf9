#pragma once
// The game's debug log. Every line goes to stderr and to the sinks that are listening
// (the automation driver listens so scripts can `expect log`).
//
// A line is one line whatever it quotes: every message has its control characters escaped and is
// cut to kLogLineBytes before anyone sees it, so a saved value, a path or a fetched page can neither
// flood the log nor forge a line of its own. Callers quote such outside values through ForLog, which
// cuts each one shorter, so the rest of the line still tells what happened.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ts {

enum class LogLevel { Info, Warning, Error };

// How much of one outside value a log line quotes, and how long a whole line may grow.
constexpr size_t kLogValueBytes = 200;
constexpr size_t kLogLineBytes = 4096;

// `text` made fit to quote in a log line: control characters (and stray bytes that are not UTF-8)
// written as escapes such as \n, \x1b or \u0085, and anything past `maxBytes` cut at a character
// boundary, with the whole size noted: "abc... (10485760 bytes)". Ordinary text comes back as it was.
std::string ForLog(std::string_view text, size_t maxBytes = kLogValueBytes);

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
