/*
 * Checks an address and passes it to the current opener. OpenUrl runs IsOpenableUrl first and
 * reaches UrlOpener::Current only when that succeeds; a refusal is logged with its reason. The
 * opener is the one installed through SetCurrent, or the SDL one when none is.
 */
#include "platform/host/UrlOpener.h"

#include "platform/host/SdlUrlOpener.h"
#include "platform/log/Log.h"

namespace ts {
namespace {
// Returns a reference to the pointer so SetCurrent can replace it.
UrlOpener*& Installed() {
    static UrlOpener* opener = nullptr;
    return opener;
}

// Lowers only `a`, so `b` must already be lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}
}  // namespace

UrlOpener& UrlOpener::Current() {
    if (UrlOpener* o = Installed()) return *o;
    static SdlUrlOpener desktop;
    return desktop;
}

UrlOpener* UrlOpener::SetCurrent(UrlOpener* opener) {
    UrlOpener* previous = Installed();
    Installed() = opener;
    return previous;
}

bool IsOpenableUrl(std::string_view address, std::string* why) {
    if (address.empty()) return Refuse(why, "empty");
    if (address.size() > kMaxOpenableUrlBytes) return Refuse(why, "longer than 2048 bytes");
    // A separate pass, so that text of nothing but spaces is reported as blank rather than as
    // containing a space.
    bool blank = true;
    for (char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c != ' ' && c != '\t') blank = false;
    }
    if (blank) return Refuse(why, "blank");
    for (char ch : address) {
        // Unsigned, because UTF-8 bytes would be negative where char is signed and would pass for
        // control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return Refuse(why, "contains a control character");
        if (c == ' ') return Refuse(why, "contains a space");
    }

    // The first colon ends the scheme; a later one, as before a port, stays in the rest.
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos) return Refuse(why, "has no scheme");
    const std::string_view scheme = address.substr(0, colon);
    const std::string_view rest = address.substr(colon + 1);
    if (EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https")) {
        if (rest.size() < 3 || rest[0] != '/' || rest[1] != '/') return Refuse(why, "has no host");
        const char first = rest[2];
        if (first == '/' || first == '?' || first == '#') return Refuse(why, "has no host");
        return true;
    }
    if (EqualsNoCase(scheme, "mailto")) {
        if (rest.empty()) return Refuse(why, "has no mail address");
        return true;
    }
    return Refuse(why, "scheme is not http, https or mailto");
}

bool OpenUrl(std::string_view address) {
    std::string why;
    if (!IsOpenableUrl(address, &why)) {
        LogWarning("OpenUrl: refused '" + ForLog(address, 120) + "' (" + why + ")");
        return false;
    }
    return UrlOpener::Current().Open(std::string(address));
}

}  // namespace ts
