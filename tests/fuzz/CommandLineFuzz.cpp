// The game's command line: the input split into arguments at every newline. Parsing never
// crashes; a parse that succeeds gives values within their documented ranges.
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::QuietLog();
    std::vector<std::string> args;
    std::string_view text = ts::fuzz::Text(data, size);
    for (size_t from = 0; from <= text.size();) {
        size_t nl = text.find('\n', from);
        if (nl == std::string_view::npos) nl = text.size();
        args.emplace_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    ts::AppOptions options;
    std::string error;
    if (ts::ParseOptions(args, options, error)) {
        if (options.windowWidth <= 0 || options.windowHeight <= 0 || options.autoplay < 0) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
