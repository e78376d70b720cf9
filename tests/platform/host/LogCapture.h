#pragma once
// Collects the log lines written while it lives, and keeps them off stderr.
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace ts::testing_support {

class LogCapture {
public:
    LogCapture() {
        SetLogToStderr(false);
        id_ = AddLogSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() {
        RemoveLogSink(id_);
        SetLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines containing every one of the given pieces.
    int Count(std::string_view piece, std::string_view also = {}) const {
        int n = 0;
        for (const auto& l : lines_) {
            if (l.find(piece) != std::string::npos && l.find(also) != std::string::npos) ++n;
        }
        return n;
    }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace ts::testing_support
