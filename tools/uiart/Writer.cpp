/*
 * Renders the catalogue's pictures to PNG files on several threads and describes them in JSON.
 * WriteAll creates the folders, clears out unlisted pictures, draws the rest, and writes the two
 * JSON files once every picture has succeeded. The workers share an atomic index, a failure flag
 * and a byte total, which are read after the threads have joined. CatalogueJson and DeckJson build
 * their text without touching the disk.
 */
#include "Writer.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "tools/cairokit/Png.h"

namespace ts::uiart {

namespace fs = std::filesystem;

namespace {

// Channels are rounded to three decimals, so 0.33333 is written as 0.333. The buffer has room for
// seven characters and the terminator.
nlohmann::ordered_json ColorJson(const Color& c) {
    auto round3 = [](double v) { return std::round(v * 1000) / 1000; };
    char hex[8];
    ToHexText(c, hex);
    return nlohmann::ordered_json{
        {"hex", hex}, {"r", round3(c.r)}, {"g", round3(c.g)}, {"b", round3(c.b)}, {"a", round3(c.a)}};
}

// Closing before the test flushes the buffer, so a write that fails late, such as on a full disk,
// is still reported. Binary mode keeps line endings the same on every platform.
bool WriteText(const fs::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    if (!f) {
        std::fprintf(stderr, "ts_uiart_tool: cannot write %s\n", p.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

// The ordered JSON type keeps keys in the order written here, which gives the file a stable
// layout. A picture "play" in bundle "ui" gets the file "ui/play.png", relative to the output
// folder.
std::string CatalogueJson(const std::vector<Art>& arts) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Art& a : arts) {
        list.push_back(nlohmann::ordered_json{{"name", a.name},
                                              {"bundle", a.bundle},
                                              {"file", a.bundle + "/" + a.name + ".png"},
                                              {"width", a.w},
                                              {"height", a.h},
                                              {"purpose", a.purpose}});
    }
    nlohmann::ordered_json tints = nlohmann::ordered_json::array();
    for (const Tint& t : Tints()) {
        tints.push_back(nlohmann::ordered_json{
            {"picture", t.picture}, {"colorName", t.colorName}, {"color", ColorJson(t.color)}});
    }
    // The canvas pair becomes an array of two numbers, because the library reads a brace pair as a
    // key and value just when it starts with a string.
    nlohmann::ordered_json root{{"canvas", {1080, 1920}}, {"pictures", list}, {"highlightColors", tints}};
    return root.dump(2) + "\n";
}

// The top level is a bare array, unlike the catalogue's object.
std::string DeckJson() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DeckCard& d : LogicDeck()) {
        list.push_back(nlohmann::ordered_json{{"sprite", d.picture},
                                              {"count", d.count},
                                              {"desc", d.desc},
                                              {"colorName", d.colorName},
                                              {"color", ColorJson(d.color)}});
    }
    return list.dump(2) + "\n";
}

bool WriteAll(const std::vector<Art>& arts, const std::string& outDir, int jobs, WriteStats& stats) {
    std::error_code ec;
    std::set<std::string> expected;
    for (const Art& a : arts) {
        const fs::path dir = fs::path(outDir) / a.bundle;
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "ts_uiart_tool: cannot create %s: %s\n", dir.string().c_str(),
                         ec.message().c_str());
            return false;
        }
        // Paths are normalised here and in the sweep below, so both spell a file alike: with
        // output folder "./art" each side yields "art/ui/play.png".
        expected.insert((dir / (a.name + ".png")).lexically_normal().string());
    }
    // Pictures left over from an earlier catalogue would be packed too: remove them.
    for (const char* bundle : {"ui", "achievement", "minigame"}) {
        const fs::path dir = fs::path(outDir) / bundle;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            // The sweep is limited to PNG files directly inside these three folders, so the JSON
            // deck in "minigame" survives it.
            if (e.path().extension() != ".png") continue;
            if (expected.count(e.path().lexically_normal().string()) == 0) {
                fs::remove(e.path(), ec);
                ++stats.removed;
            }
        }
    }

    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::atomic<long long> bytes{0};
    std::mutex logMutex;
    auto worker = [&] {
        // Each increment hands out an index once, so no picture is drawn twice. With three
        // pictures and two workers, 0 to 2 are drawn and 3 and 4 end the loops.
        for (size_t i = next++; i < arts.size(); i = next++) {
            const Art& a = arts[i];
            cairo_surface_t* s = Render(a);
            const fs::path file = fs::path(outDir) / a.bundle / (a.name + ".png");
            std::string error;
            const bool written = cairokit::WriteSurfacePng(s, file.string(), error);
            // Released before the result is checked, so the failure path frees the surface too.
            cairo_surface_destroy(s);
            if (!written) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "ts_uiart_tool: %s\n", error.c_str());
                // The flag does not stop the workers; the remaining pictures are still tried and
                // every failure gets printed.
                ok = false;
                continue;
            }
            std::error_code e2;
            bytes += static_cast<long long>(fs::file_size(file, e2));
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works as well: 4 jobs start three threads,
    // and 1 or less starts none.
    for (int t = 1; t < jobs; ++t) pool.emplace_back(worker);
    worker();
    // The workers hold references to locals of this function, so they must all end before it reads
    // the totals or returns.
    for (auto& t : pool) t.join();
    if (!ok) return false;
    stats.pictures = static_cast<int>(arts.size());
    stats.bytes = bytes;
    return WriteText(fs::path(outDir) / "catalogue.json", CatalogueJson(arts)) &&
           WriteText(fs::path(outDir) / "minigame" / "logic_deck.json", DeckJson());
}

}  // namespace ts::uiart
