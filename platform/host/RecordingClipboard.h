#pragma once
// A clipboard for tests: keeps every text it was given.
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Clipboard.h"

namespace ts {

class RecordingClipboard : public Clipboard {
public:
    bool SetText(std::string_view text) override {
        texts_.emplace_back(text);
        return true;
    }
    const std::vector<std::string>& Texts() const { return texts_; }
    std::string Last() const { return texts_.empty() ? std::string() : texts_.back(); }

private:
    std::vector<std::string> texts_;
};

}  // namespace ts
