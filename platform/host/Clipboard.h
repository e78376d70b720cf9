#pragma once
// The system clipboard (the desktop's stand-in for sharing copies the store address there).
#include <string_view>

namespace ts {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False (and logged) when the system refused the text.
    virtual bool SetText(std::string_view text) = 0;

    static Clipboard& Current();
    static Clipboard* SetCurrent(Clipboard* clipboard);
};

}  // namespace ts
