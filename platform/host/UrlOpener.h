#pragma once
// Opening an address in the system browser or mail program. Game code calls OpenUrl, which checks the
// address and hands it to the current opener; openers only ever see addresses that passed the check.
#include <string>
#include <string_view>

namespace ts {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& address) = 0;

    static UrlOpener& Current();
    static UrlOpener* SetCurrent(UrlOpener* opener);
};

constexpr size_t kMaxOpenableUrlBytes = 2048;

// True for an http, https (with a host) or mailto address (scheme in any letter case) of at most
// kMaxOpenableUrlBytes bytes with no control characters and no spaces. Otherwise false, with the reason
// in `why` when given.
bool IsOpenableUrl(std::string_view address, std::string* why = nullptr);

// Checks the address and opens it; a refused address is logged with the reason and opens nothing.
bool OpenUrl(std::string_view address);

}  // namespace ts
