/*
 * Ties recording to object lifetime: each constructor registers a callback that captures this, and
 * each destructor removes it before the object is gone.
 */
#include "tests/support/GameDoubles.h"

#include "platform/log/Log.h"

namespace ts::testing {

LogLines::LogLines() {
    id_ = AddLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
}

LogLines::~LogLines() {
    RemoveLogSink(id_);
}

bool LogLines::Has(std::string_view part) const {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

EventRecorder::EventRecorder(std::string_view name) : name_(name) {
    Notification::NotificationCenter::Default().Register(
        name_, &target_,
        [this](const Notification::NotificationMessage& m) { values.push_back(m.BoolInfo()); });
}

EventRecorder::~EventRecorder() {
    // Must name the same event and target address as the registration, hence the stored name_.
    Notification::NotificationCenter::Default().RemoveRegister(name_, &target_);
}

}  // namespace ts::testing
