// ts_stagegen: draws the spot-the-difference stages (pictures, spots, templates) at build time.
//   ts_stagegen --out DIR [--category C] [--from N] [--to M] [--stamp FILE] [--stats]
//   ts_stagegen --sheet FILE --category C [--samples N | --samples 0 [--from N] [--to M]] [--columns N]
//               [--scale F]   (--samples 0: every stage of the range)
//   ts_stagegen --scene-sheets DIR --category C [--columns N] [--scale F]
//               (every stage of the category, one sheet per scene type)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Grammar.h"
#include "Scene.h"
#include "Sheet.h"
#include "Stage.h"
#include "Writer.h"

namespace {

// Turns the command line into one of three jobs: a sheet per scene type, a single sample sheet, or
// the full build of stage files. The jobs are tested in that order after parsing, and the first
// one requested returns from main, so a sheet option wins over --out. In the full build each stage
// passes from BuildStage to WriteStage, while two arrays indexed by stage number gather what the
// daily checks read once the category is done. The exit status is 2 for a bad command line, 1 when
// drawing, writing or a daily check fails, and 0 otherwise.
struct Category {
    const char* name;
    int count;
};
// The count caps each requested range, so --to 200 on animal stops at 50. The name is also
// compared with "normal" further down to switch on the daily checks.
constexpr Category kCategories[] = {{"animal", 50}, {"building", 50}, {"cartoon", 50},
                                    {"house", 50},  {"scenery", 50},  {"normal", 93}};

// Returns the exit status 2 itself, so a caller can print the help and leave main in one
// statement.
int Usage() {
    std::fprintf(
        stderr,
        "usage: ts_stagegen --out DIR [--category C] [--from N] [--to M] [--stamp FILE] [--stats]\n"
        "       ts_stagegen --sheet FILE --category C [--samples N | --samples 0 [--from N] [--to M]]\n"
        "                   [--columns N] [--scale F]\n"
        "       ts_stagegen --scene-sheets DIR --category C [--columns N] [--scale F]\n");
    return 2;
}

// Strict parse of 0 to 100000 that leaves out untouched on failure. strtol stops at the first
// character it can't use, so "12x" is refused because end points at the x. An empty string needs
// its own test, since end then points at a terminator as well.
bool ToInt(const std::string& s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

// Matches by prefix, because rfind with position 0 can only find the text at the very start. A
// theme that begins with "house" gives 3, and one that begins with none of the five gives -1.
int ThemeIndex(const std::string& theme) {
    static const char* kThemes[] = {"animal", "building", "cartoon", "house", "scenery"};
    for (int i = 0; i < 5; ++i)
        if (theme.rfind(kThemes[i], 0) == 0) return i;
    return -1;
}

// The closest pair of the category against the median of all its pairs.
void PrintSimilarity(const std::string& category) {
    const auto& plan = ts::stagegen::PlanFor(category);
    std::vector<double> all;
    double best = 1e9;
    size_t bi = 0, bj = 0;
    for (size_t i = 0; i < plan.fingerprints.size(); ++i) {
        // Starting at i + 1 takes each pair once and leaves out a stage's zero distance to itself.
        // With 50 fingerprints that makes 1225 distances.
        for (size_t j = i + 1; j < plan.fingerprints.size(); ++j) {
            const double d = ts::stagegen::Distance(plan.fingerprints[i], plan.fingerprints[j]);
            all.push_back(d);
            if (d < best) best = d, bi = i, bj = j;
        }
    }
    // With fewer than two fingerprints there is no pair, and the median lookup below would read
    // from an empty vector.
    if (all.empty()) return;
    std::sort(all.begin(), all.end());
    std::printf(
        "similarity %s: closest %s_%zu and %s_%zu at %.1f, median %.1f, %d compositions redrawn, %d too "
        "sparse\n",
        category.c_str(), category.c_str(), bi + 1, category.c_str(), bj + 1, best, all[all.size() / 2],
        plan.redrawn, plan.sparse);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ts::stagegen;
    std::string out, category, stamp, sheet, sceneSheets;
    bool stats = false;
    // A negative upper bound means the end of the category. ToInt refuses negative numbers, so
    // this default can't be mistaken for something the user typed.
    int from = 1, to = -1, samples = 6, columns = 2;
    double scale = 0.5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the outer loop past it. It fails
        // when the option is the last argument.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out") {
            if (!value(out)) return Usage();
        } else if (a == "--category") {
            if (!value(category)) return Usage();
        } else if (a == "--stamp") {
            if (!value(stamp)) return Usage();
        } else if (a == "--sheet") {
            if (!value(sheet)) return Usage();
        } else if (a == "--scene-sheets") {
            if (!value(sceneSheets)) return Usage();
        } else if (a == "--from" || a == "--to" || a == "--samples" || a == "--columns") {
            // The four targets are all int, so the nested conditional below yields the chosen
            // variable itself and the assignment writes straight into it.
            int n = 0;
            if (!value(v) || !ToInt(v, n)) {
                std::fprintf(stderr, "ts_stagegen: %s wants a whole number, got '%s'\n", a.c_str(),
                             v.c_str());
                return 2;
            }
            (a == "--from" ? from : a == "--to" ? to : a == "--samples" ? samples : columns) = n;
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--scale") {
            if (!value(v)) return Usage();
            // atof returns 0 for text without a leading number, which the lower limit then refuses
            // along with scales that are too small.
            scale = std::atof(v.c_str());
            if (scale <= 0.05 || scale > 2) return Usage();
        } else {
            std::fprintf(stderr, "ts_stagegen: unknown argument '%s'\n", a.c_str());
            return Usage();
        }
    }
    std::vector<Category> selected;
    // Without --category all six entries are selected. Both sheet modes insist on exactly one,
    // which makes the option compulsory there.
    for (const auto& c : kCategories)
        if (category.empty() || category == c.name) selected.push_back(c);
    if (selected.empty()) {
        std::fprintf(stderr, "ts_stagegen: unknown category '%s'\n", category.c_str());
        return 2;
    }
    // Done ahead of all three modes, so the object kinds are in place before the first stage or
    // sheet is drawn.
    RegisterAllKinds();

    if (!sceneSheets.empty()) {
        if (selected.size() != 1 || columns < 1) return Usage();
        std::vector<int> numbers;
        for (int n = 1; n <= selected[0].count; ++n) numbers.push_back(n);
        std::string error;
        if (!WriteSceneSheets(selected[0].name, numbers, sceneSheets, columns, scale, error)) {
            std::fprintf(stderr, "ts_stagegen: %s\n", error.c_str());
            return 1;
        }
        if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "sheets\n";
        return 0;
    }
    if (!sheet.empty()) {
        if (selected.size() != 1 || columns < 1) return Usage();
        const Category c = selected[0];
        std::vector<int> numbers;
        if (samples == 0) {
            // Every stage of the range, for a full review.
            for (int n = std::max(1, from); n <= (to < 0 ? c.count : std::min(to, c.count)); ++n)
                numbers.push_back(n);
        } else {
            // Spreads the samples over the category, and i % 3 shifts them so the steps are
            // uneven. Six samples of 50 stages give 1, 10, 19, 26, 35 and 44.
            for (int i = 0; i < samples; ++i) numbers.push_back(1 + (i * c.count) / samples + (i % 3));
        }
        std::string error;
        if (!WriteSheet(c.name, numbers, sheet, columns, scale, error)) {
            std::fprintf(stderr, "ts_stagegen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (out.empty()) return Usage();

    const auto start = std::chrono::steady_clock::now();
    int built = 0, failed = 0, retried = 0;
    for (const auto& c : selected) {
        const int last = to < 0 ? c.count : std::min(to, c.count);
        // Sized for the whole category even when only a range is built, so stage n sits at index n
        // - 1 whatever the range is.
        std::vector<DailySlot> daily(static_cast<size_t>(c.count));
        std::vector<double> difficulty(static_cast<size_t>(c.count), 0);
        for (int n = std::max(1, from); n <= last; ++n) {
            Stage stage;
            std::string error;
            // WriteStage runs only if BuildStage succeeded. A failure is counted and the loop goes
            // on, so one run reports every stage that fails.
            if (!BuildStage(c.name, n, stage, error) ||
                !WriteStage(stage, out + "/" + c.name + "_" + std::to_string(n), error)) {
                std::fprintf(stderr, "ts_stagegen: %s\n", error.c_str());
                ++failed;
                continue;
            }
            ++built;
            if (stage.attempts > 1) ++retried;
            difficulty[static_cast<size_t>(n - 1)] = stage.difficulty;
            daily[static_cast<size_t>(n - 1)] =
                DailySlot{ThemeIndex(stage.plain.theme), static_cast<int>(stage.spots.size())};
            if (stats) {
                std::printf(
                    "%s_%d\t%s\t%s\t%s\tobjects %d\tspots %zu\t", c.name, n, stage.plain.theme.c_str(),
                    stage.plain.setting.empty() ? "-" : stage.plain.setting.c_str(),
                    stage.plain.palette.name.c_str(), VisibleObjects(stage.plain), stage.spots.size());
                for (auto k : stage.kinds) std::printf(" %s", DiffKindName(k));
                // The faintest and the smallest of the stage's differences, as a player sees them.
                double faintest = 1e9, smallest = 1e9;
                for (const Spot& s : stage.spots) {
                    SurfacePtr window = NewSurface(s.w, s.h);
                    cairo_t* cr = cairo_create(window.get());
                    // The negative offset puts pixel (s.x, s.y) of the altered picture at the
                    // window's origin. The window therefore holds just the spot, which is compared
                    // with the plain picture at the same place.
                    cairo_set_source_surface(cr, stage.alteredImage.get(), -s.x, -s.y);
                    cairo_paint(cr);
                    cairo_destroy(cr);
                    const EditContrast e = MeasureContrast(stage.plainImage.get(), window.get(), s.x, s.y);
                    faintest = std::min(faintest, e.median);
                    smallest = std::min(
                        smallest, 100.0 * static_cast<double>(e.changed) / (stage.width * stage.height));
                }
                int twins = 0;
                for (size_t i = 0; i < stage.plain.items.size(); ++i) {
                    // Counts the item itself, so a result of 1 means that no two visible items are
                    // identical.
                    int same = 1;
                    for (size_t j = 0; j < stage.plain.items.size(); ++j)
                        if (j != i && !stage.plain.items[i].hidden && !stage.plain.items[j].hidden &&
                            Identical(stage.plain.items[i], stage.plain.items[j]))
                            ++same;
                    twins = std::max(twins, same);
                }
                std::printf("\tnearest %.1f\tcontrast %.1f\tarea %.2f%%\tidentical %d\tdifficulty %.3f",
                            stage.similarity, faintest, smallest, twins, stage.difficulty);
                if (std::string(c.name) == "normal")
                    std::printf(" (level %d)", TheDailyLevels()[static_cast<size_t>(n - 1)]);
                std::printf("\tdraws %d\n", stage.attempts);
            }
        }
        // The built daily set must give every day three categories and 12 to 15 differences.
        if (std::string(c.name) == "normal" && from <= 1 && last == c.count && failed == 0) {
            // And every day's three stages must rise in difficulty.
            std::string why = CheckDailyPlan(daily);
            const std::string rise = CheckDailyDifficulty(difficulty);
            if (stats) std::printf("daily difficulty: %s\n", rise.empty() ? "every day rises" : rise.c_str());
            // A complaint about the plan takes precedence over one about difficulty, so at most
            // one is printed as an error.
            if (why.empty()) why = rise;
            if (!why.empty()) {
                std::fprintf(stderr, "ts_stagegen: daily set: %s\n", why.c_str());
                ++failed;
            }
        }
        if (stats) PrintSimilarity(c.name);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("ts_stagegen: %d stages in %.1f s (%d redrawn with a later seed)%s\n", built, secs, retried,
                failed ? ", FAILED" : "");
    // Leaves before the stamp is written, so a failed run doesn't mark the output as up to date.
    if (failed) return 1;
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << built << " stages\n";
        // A stream that could not be opened stays failed through the write, so this test catches
        // that case too.
        if (!s) {
            std::fprintf(stderr, "ts_stagegen: cannot write %s\n", stamp.c_str());
            return 1;
        }
    }
    return 0;
}
