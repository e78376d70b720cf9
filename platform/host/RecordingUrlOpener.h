#pragma once
// An opener for tests: records the addresses it was asked to open and opens none.
#include <string>
#include <vector>

#include "platform/host/UrlOpener.h"

namespace ts {

class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& address) override {
        opened_.push_back(address);
        return true;
    }
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace ts
