// The automation driver's script reader: arbitrary text run as a script against the toolkit
// gallery. Tokenizing and every command's argument checks must hold; a failing line is reported,
// never a crash. Scripts that would step more than a few seconds of frames are skipped, since the
// time limits of advance and frames are tested on their own.
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/Gallery.h"
#include "platform/time/GameLoop.h"
#include "tests/fuzz/GameHarness.h"

namespace {

// Frames the script's advance and frames lines would run, roughly.
double FramesAsked(std::string_view script) {
    double frames = 0;
    for (size_t from = 0; from < script.size();) {
        size_t nl = script.find('\n', from);
        if (nl == std::string_view::npos) nl = script.size();
        ts::Driver::Args tokens;
        std::string error;
        if (ts::Driver::Tokenize(script.substr(from, nl - from), tokens, error) && tokens.size() >= 2) {
            const double n = std::strtod(tokens[1].text.c_str(), nullptr);
            if (tokens[0].text == "frames") frames += n > 0 ? n : 0;
            if (tokens[0].text == "advance") frames += n > 0 ? n * 60 : 0;
            if (tokens[0].text == "wait") frames += n > 0 ? n * 60 : 0;
        }
        from = nl + 1;
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::GameHarness& game = ts::fuzz::Game();
    const std::string_view script = ts::fuzz::Text(data, size);
    if (FramesAsked(script) > 600) return 0;
    ts::GameLoop loop;
    ts::BuildGallery(loop.world());
    std::ostringstream out, err;
    ts::Driver driver({&loop, nullptr, nullptr, nullptr, &game.registry}, out, err);
    (void)driver.Run(script, "fuzz.script");
    return 0;
}
