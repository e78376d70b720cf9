/*
 * Decides whether an address may be fetched, returning an empty string for yes and the reason
 * otherwise. Cheap checks on the raw text come first, then a real parser splits off scheme and
 * host, and the rule is applied to those parts: https anywhere, plain http only to this machine.
 * The browser build and the desktop build differ in the parser and share the final rule.
 */
#include "platform/net/FetchPolicy.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include "platform/net/CurlLibrary.h"
#endif

#include <cstdlib>
#include <memory>

#include "platform/log/Log.h"

namespace ts {
namespace {
#ifdef __EMSCRIPTEN__
// The browser's own address parser: its scheme and host, as "scheme host"; empty when malformed.
// clang-format off
EM_JS(char*, BrowserSchemeAndHost, (const char* url), {
    try {
        const u = new URL(UTF8ToString(url));
        return allocateUTF8(u.protocol.slice(0, -1) + " " + u.hostname);
    } catch (e) {
        return 0;
    }
});
// clang-format on
#else
struct UrlDeleter {
    void operator()(CURLU* u) const { CurlLibrary()->url_cleanup(u); }
};
// Owns a string allocated by libcurl, which must be released with curl's own free.
struct CurlString {
    char* text = nullptr;
    ~CurlString() {
        if (text) CurlLibrary()->free(text);
    }
};
#endif

// Folds ASCII letters only, independent of the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}
}  // namespace

std::string FetchRefusal(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxFetchUrlBytes) return "address longer than 4096 bytes";
    for (char ch : url) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return "address contains a space or control character";
    }
#ifdef __EMSCRIPTEN__
    const std::string copy(url);
    char* parts = BrowserSchemeAndHost(copy.c_str());
    if (!parts) return "malformed address";
    const std::string both(parts);
    free(parts);
    const size_t space = both.find(' ');
    if (space == 0 || space == std::string::npos) return "no scheme";
    if (space + 1 == both.size()) return "no host";
    const std::string schemeText = both.substr(0, space), hostText = both.substr(space + 1);
    struct {  // as the desktop's parser hands them out
        const char* text;
    } scheme{schemeText.c_str()}, host{hostText.c_str()};
#else
    const Curl* curl = CurlLibrary();
    if (!curl) return "no address parser (libcurl cannot be loaded)";
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl->url());
    if (!parsed) return "out of memory";
    const std::string copy(url);
    if (curl->url_set(parsed.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return "malformed address";
    CurlString scheme, host;
    if (curl->url_get(parsed.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK) return "no scheme";
    if (curl->url_get(parsed.get(), CURLUPART_HOST, &host.text, 0) != CURLUE_OK) return "no host";
#endif
    const std::string s = Lower(scheme.text);
    if (s == "https") return {};
    if (s != "http") return "scheme '" + s + "' is not http or https";
    const std::string h = Lower(host.text);
    // Whole names are compared, so "localhost.example.com" does not pass as local. An IPv6 host
    // keeps its brackets.
    if (h == "127.0.0.1" || h == "[::1]" || h == "localhost") return {};
    return "plain http to '" + ForLog(h, 80) + "'; remote addresses need https";
}

}  // namespace ts
