#pragma once
// Doubles for the services' tests: a host core that records what the game asked of the device and a
// log recorder that keeps each line's level (the listener for "ViewAd" is the shared EventRecorder).
#include <string>
#include <vector>

#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "services/HostCore.h"
#include "tests/support/GameDoubles.h"

namespace ts::testing {

class RecordingHostCore : public HostCore {
public:
    void ShareGame() override { calls.push_back("ShareGame"); }
    void Vibrator() override { calls.push_back("Vibrator"); }
    void ShowMessage(std::string_view message) override {
        calls.push_back("ShowMessage " + std::string(message));
    }
    void ComposeEmail() override { calls.push_back("ComposeEmail"); }
    void JudgePad() override { calls.push_back("JudgePad"); }
    std::vector<std::string> calls;
};

// Every log line while it lives, as "<level> <text>".
class LogRecorder {
public:
    LogRecorder() {
        id_ = AddLogSink([this](LogLevel level, std::string_view m) {
            const char* tag = level == LogLevel::Info      ? "info "
                              : level == LogLevel::Warning ? "warning "
                                                           : "error ";
            lines.push_back(tag + std::string(m));
        });
    }
    ~LogRecorder() { RemoveLogSink(id_); }
    bool Has(std::string_view line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_;
};

}  // namespace ts::testing
