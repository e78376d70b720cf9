/*
 * Turns the command line into AppOptions and answers questions about the result. ParseOptions
 * walks the arguments once, checks each value as it meets it and stops at the first bad one with a
 * message. Values are stored along the way, so after a failure the options may be partly filled.
 * IsToolRun and RunSeed read the finished options to choose between a repeatable run and a fresh
 * one.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/host/Date.h"
#include "platform/host/Locale.h"
#include "platform/render/CanvasFit.h"
#include "platform/time/Random.h"

namespace ts {
namespace {

// Accepts plain decimal digits only. A sign, a space or an overflow fails in from_chars, and the
// end check refuses trailing text. For "12x" the 12 has already been written to out, so look at
// the result before using it.
bool ParseUnsigned(std::string_view s, uint64_t& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// no number. The range is tested in 64 bits before narrowing to int, and w and h stay untouched on
// failure.
bool ParseWindow(std::string_view s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseUnsigned(s.substr(0, x), a) || !ParseUnsigned(s.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// Language, date, window size and a given seed do not make a tool run; an option that automates,
// captures or replaces the normal game does.
bool IsToolRun(const AppOptions& o) {
    return o.headless || !o.script.empty() || !o.screenshot.empty() || o.autoplay > 0 || o.monkey > 0 ||
           o.autoplayMini > 0 || o.gallery;
}

// A given seed wins even when it is 0, since the test is whether one is present. The entropy
// source is called only for an ordinary run without a seed.
uint64_t RunSeed(const AppOptions& o, const std::function<uint64_t()>& entropy) {
    if (o.seed) return *o.seed;
    return IsToolRun(o) ? Random::kFixedSeed : entropy();
}

std::string Usage() {
    return "usage: twinsight [options]\n"
           "  --data DIR          data folder (default: data/ or ../data/ beside the program)\n"
           "  --prefs FILE        preferences database (default: prefs.db in the per-user folder)\n"
           "  --lang CODE         language instead of the system's (en, de, zh-Hant, ja, ar, ...)\n"
           "  --date YYYY-MM-DD   today's date for the game\n"
           "  --seed N            seed of the game's random numbers (default: a new one at each start,\n"
           "                      logged as \"random seed: N\"; a fixed one headless and for scripts,\n"
           "                      screenshots, autoplay, the monkey and the gallery)\n"
           "  --ads MODE          local ad network: fill | nofill | offline | fail (default fill)\n"
           "  --promotion-url URL the cross-promotion page (http or https) instead of the built-in one\n"
           "  --window WxH        window size in pixels, any shape (default 540x960); headless, the canvas\n"
           "                      is drawn at this shape, one pixel per unit\n"
           "  --headless          no window and no audio device; time runs in fixed 1/60 s steps\n"
           "  --script FILE       run an automation script, then exit with its result\n"
           "  --screenshot FILE   write a PNG of the canvas after the script (or the first frames), then "
           "exit\n"
           "  --safe-area T,B     simulate a notch and a home bar covering T and B canvas units (of " +
           std::to_string(static_cast<int>(kCanvasHeight)) +
           ",\n"
           "                      leaving at least " +
           std::to_string(kMinSafeAreaHeight) +
           " between them)\n"
           "  --autoplay N        play N main-mode stages by themselves, a line per stage, then exit\n"
           "  --monkey SECONDS    random taps, drags, pinches and keys for that much game time (seeded by\n"
           "                      --seed); fails on an error line or a screen stuck for 30 s\n"
           "  --autoplay-mini N   play each of the seven mini-games N times, a line per game, then exit\n"
           "  --gallery           show the toolkit gallery instead of the start scene\n"
           "  --help              this text\n";
}

// Expects the arguments without the program's name, which would be refused as an unknown option. A
// repeated option overwrites the earlier one, and --help does not end the parsing, so a bad option
// after it still fails.
bool ParseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i past the value so that the loop does not read it as an option. The next argument
        // is taken whatever it looks like: "--data --headless" names a folder "--headless". An
        // empty one counts as missing.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = flag + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            out.help = true;
        } else if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--gallery") {
            out.gallery = true;
        } else if (flag == "--data") {
            if (!value(out.dataDir)) return false;
        } else if (flag == "--prefs") {
            if (!value(out.prefsPath)) return false;
        } else if (flag == "--script") {
            if (!value(out.script)) return false;
        } else if (flag == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (flag == "--lang") {
            if (!value(v)) return false;
            // The parsed result serves only as a check; the text itself is stored, as it is for
            // --date and --ads.
            if (!ParseLanguageCode(v)) {
                error = "--lang: not a language code: " + v;
                return false;
            }
            out.lang = v;
        } else if (flag == "--date") {
            if (!value(v)) return false;
            if (!ParseIsoDate(v)) {
                error = "--date: not a real date as YYYY-MM-DD: " + v;
                return false;
            }
            out.date = v;
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            // Parsed into a local first, so a refused number such as "12x" never reaches out.seed.
            uint64_t seed = 0;
            if (!ParseUnsigned(v, seed)) {
                error = "--seed: not a non-negative integer: " + v;
                return false;
            }
            out.seed = seed;
        } else if (flag == "--ads") {
            if (!value(v)) return false;
            AdFillMode mode;
            if (!ParseAdFillMode(v, mode)) {
                error = "--ads: expected fill, nofill, offline or fail, got " + v;
                return false;
            }
            out.ads = v;
        } else if (flag == "--promotion-url") {
            if (!value(v)) return false;
            if (!v.starts_with("https://") && !v.starts_with("http://")) {
                error = "--promotion-url: expected an http or https address, got " + v;
                return false;
            }
            out.promotionUrl = v;
        } else if (flag == "--safe-area") {
            if (!value(v)) return false;
            uint64_t top = 0, bottom = 0;
            // The canvas units that the two insets may cover together while the smallest usable
            // height remains.
            constexpr auto kMostCovered = static_cast<uint64_t>(kCanvasHeight) - kMinSafeAreaHeight;
            const size_t comma = v.find(',');
            // Each inset is tested alone before the sum, because two huge values could wrap
            // around: 2^64 - 1 plus 1 would add up to 0 and pass.
            if (comma == std::string::npos || !ParseUnsigned(v.substr(0, comma), top) ||
                !ParseUnsigned(v.substr(comma + 1), bottom) || top > kMostCovered || bottom > kMostCovered ||
                top + bottom > kMostCovered) {
                error = "--safe-area: expected TOP,BOTTOM in canvas units that leave at least " +
                        std::to_string(kMinSafeAreaHeight) + " of the " +
                        std::to_string(static_cast<int>(kCanvasHeight)) + " units (together at most " +
                        std::to_string(kMostCovered) + "), got " + v;
                return false;
            }
            out.safeTop = static_cast<float>(top);
            out.safeBottom = static_cast<float>(bottom);
        } else if (flag == "--autoplay") {
            if (!value(v)) return false;
            uint64_t stages = 0;
            // Zero is refused because IsToolRun reads 0 as no autoplay. The upper bound, tested
            // before the cast, keeps the count within an int; --monkey and --autoplay-mini follow
            // the same pattern.
            if (!ParseUnsigned(v, stages) || stages < 1 || stages > 100000) {
                error = "--autoplay: expected a number of stages, 1..100000, got " + v;
                return false;
            }
            out.autoplay = static_cast<int>(stages);
        } else if (flag == "--monkey") {
            if (!value(v)) return false;
            uint64_t seconds = 0;
            if (!ParseUnsigned(v, seconds) || seconds < 1 || seconds > 86400) {
                error = "--monkey: expected a number of seconds, 1..86400, got " + v;
                return false;
            }
            out.monkey = static_cast<int>(seconds);
        } else if (flag == "--autoplay-mini") {
            if (!value(v)) return false;
            uint64_t rounds = 0;
            if (!ParseUnsigned(v, rounds) || rounds < 1 || rounds > 10000) {
                error = "--autoplay-mini: expected a number of rounds, 1..10000, got " + v;
                return false;
            }
            out.autoplayMini = static_cast<int>(rounds);
        } else if (flag == "--window") {
            if (!value(v)) return false;
            if (!ParseWindow(v, out.windowWidth, out.windowHeight)) {
                error = "--window: expected WIDTHxHEIGHT, each 64..16384, got " + v;
                return false;
            }
            // Records that a size was asked for, which the numbers alone cannot show when they
            // equal the defaults.
            out.windowGiven = true;
        } else {
            // A stray word ends up here, and so does the form "--seed=5", since a value has to be
            // a separate argument.
            error = "unknown option: " + flag;
            return false;
        }
    }
    return true;
}

}  // namespace ts
