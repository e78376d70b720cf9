/*
 * Checks a data folder for what the game needs to start, and builds the screen that stands in for
 * the game when the check fails. The check goes from the folder to the start scene, screen
 * bundles, fonts and language table, and returns the first problem as text, so later faults stay
 * unreported until earlier ones are gone. The screen draws its main message from plain coloured
 * rectangles, because the fonts may be the very thing that is damaged. Only the small detail text
 * below it goes through the normal text component.
 */
#include "app/BrokenInstall.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/assets/Archive.h"
#include "platform/assets/DataFetch.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "services/Language.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// What the player reads. Capitals (the block font has no lower case), 18 to a line at most.
constexpr std::array<std::string_view, 9> kMessage = {
    "THE GAME'S FILES", "ARE DAMAGED.", "", "PLEASE REINSTALL", "TWINSIGHT FROM THE", "STORE.", "",
    "YOUR PROGRESS",    "IS KEPT.",
};

// A 5 x 7 block font: seven rows of five cells per glyph, '#' lit.
struct Glyph {
    char c;
    // The cell in row r, column c is at r * 5 + c; for 'A' the first five characters, ".###.", are
    // the top row.
    const char* rows;  // 35 cells, row by row
};
constexpr Glyph kGlyphs[] = {
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...#####.#...##...##...#####."},
    {'C', ".#####....#....#....#....#.....####"}, {'D', "####.#...##...##...##...##...#####."},
    {'E', "######....####.#....#....#....#####"}, {'F', "######....####.#....#....#....#...."},
    {'G', ".#####....#....#..###...##...#.####"}, {'H', "#...##...#######...##...##...##...#"},
    {'I', "#####..#....#....#....#....#..#####"}, {'J', "....#....#....#....#....##...#.###."},
    {'K', "#...##..#.###..#..#.#...##...##...#"}, {'L', "#....#....#....#....#....#....#####"},
    {'M', "#...###.###.#.##...##...##...##...#"}, {'N', "#...###..##.#.##..###...##...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
    {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####.....###.....#....#....######"}, {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
    {'W', "#...##...##...##...##.#.###.###...#"}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
    {'.', "..............................##..."}, {'\'', "..#....#...#......................."},
};

// A lower-case letter or a digit also gives nullptr, so new message text has to stay within the
// glyphs above.
const char* RowsOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.rows;
    return nullptr;  // a space, or a character the font lacks: left blank
}

constexpr float kCell = 9;  // canvas units per lit cell: 18 letters fill 972 of the 1080 units
// Five cells of glyph and one blank cell between letters.
constexpr float kAdvance = 6 * kCell;
// Seven cells of glyph and four blank ones between lines.
constexpr float kLineHeight = 11 * kCell;

// One image per horizontal run of lit cells, so a line is a few dozen nodes, not hundreds.
void AddBlockLine(Node* parent, std::string_view line, float y) {
    // Centres the line on x = 0. The gap after the last letter is not counted: 18 letters span 18
    // * 54 - 9 = 963 units, so left is -481.5.
    const float left = -(static_cast<float>(line.size()) * kAdvance - kCell) / 2;
    int run = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char* rows = RowsOf(line[i]);
        if (!rows) continue;
        for (int r = 0; r < 7; ++r) {
            // Column 5 lies outside the glyph and counts as unlit, which closes a run that reaches
            // the right edge. Without it the run would carry over into the next row.
            for (int c = 0; c <= 5; ++c) {
                const bool lit = c < 5 && rows[r * 5 + c] == '#';
                if (lit) {
                    ++run;
                    continue;
                }
                if (run == 0) continue;
                // c is one past the run's last cell, so c - run is its first. The top row of 'T'
                // closes at c = 5 with run = 5: it starts at column 0 and is 45 units wide.
                const float x0 =
                    left + static_cast<float>(i) * kAdvance + static_cast<float>(c - run) * kCell;
                Node* n = parent->CreateChild("Block");
                // The position is the middle of the rectangle, hence the added half width; y is
                // the middle of the glyph's top row, and later rows go down from it.
                n->SetLocalPosition({x0 + run * kCell / 2, y - r * kCell});
                n->SetSize({run * kCell, kCell});
                Image* img = n->AddComponent<Image>();
                img->SetColor(palette::kInk);
                img->SetRaycastTarget(false);
                run = 0;
            }
        }
    }
}

// Reads a big-endian number of up to four bytes, the byte order of font files. It does no bounds
// check, so callers compare the offset with the header's size first. The cast to uint8_t keeps a
// byte of 0x80 or more from being sign-extended over the higher bits.
uint32_t Be(std::string_view b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Why the font file's table directory is unsound, or empty when it is sound. The font loader draws
// no text at all from a font whose directory it cannot read.
std::string FontHeaderProblem(const fs::path& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early; cutting to the count read makes
    // head.size() the limit for the checks below. A directory that lies beyond the first 64 KB is
    // therefore reported as a problem.
    head.resize(static_cast<size_t>(in.gcount()));
    if (ec || head.size() < 12) return "cannot be read";
    // A plain font is treated as a collection with one face at offset 0.
    std::vector<uint32_t> faces{0};
    if (head.compare(0, 4, "ttcf") == 0) {
        const uint32_t count = Be(head, 8, 4);
        if (count == 0 || 12 + 4 * static_cast<size_t>(count) > head.size())
            return "has a damaged collection header";
        faces.clear();
        for (uint32_t i = 0; i < count; ++i) faces.push_back(Be(head, 12 + 4 * i, 4));
    }
    for (uint32_t face : faces) {
        if (static_cast<size_t>(face) + 12 > head.size()) return "has a face out of its header";
        const uint32_t version = Be(head, face, 4);
        if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ && version != 0x74727565 /* true */)
            return "is not a font (damaged header)";
        const uint32_t tables = Be(head, face + 4, 2);
        // The face header takes 12 bytes and each table record 16, so a font at offset 0 with 10
        // tables needs 172 bytes here.
        if (tables == 0 || face + 12 + 16 * static_cast<size_t>(tables) > head.size())
            return "has a damaged table directory";
        for (uint32_t t = 0; t < tables; ++t) {
            const size_t entry = face + 12 + 16 * static_cast<size_t>(t);
            // Offset and length are added in the wider type: as 32-bit values, 0xFFFFFFF0 + 0x20
            // would wrap to 0x10 and pass. The sum is held against the whole file's size, since
            // the tables themselves may lie past the part read.
            if (static_cast<uintmax_t>(Be(head, entry + 8, 4)) + Be(head, entry + 12, 4) > size)
                return "has a table out of the file";
        }
    }
    return {};
}

// Empty when the folder holds a font and every font in it is sound.
std::string FontsProblem(const fs::path& folder) {
    std::error_code ec;
    bool any = false;
    // A missing or unreadable folder sets ec and ends the loop at once, so it is reported as
    // having no font.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        // The extension match is case-sensitive: a file ending in ".TTF" is passed over and does
        // not count as a font.
        if ((ext != ".ttf" && ext != ".otf" && ext != ".ttc") || !it->is_regular_file(ec)) continue;
        any = true;
        if (std::string problem = FontHeaderProblem(it->path()); !problem.empty())
            return "the font " + it->path().string() + " " + problem;
    }
    return any ? std::string() : "no font in " + folder.string();
}

}  // namespace

std::string FindInstallProblem(const std::string& dataDir) {
    std::error_code ec;
    const fs::path data(dataDir);
    if (!fs::is_directory(data, ec)) {
        return "the data folder " + dataDir + " is missing or cannot be read" +
               (ec ? " (" + ec.message() + ")" : "");
    }
    const fs::path scene = data / "scene.json";
    if (!fs::is_regular_file(scene, ec)) {
        return "the start scene " + scene.string() + " is missing or cannot be read" +
               (ec ? " (" + ec.message() + ")" : "");
    }
    // The screens' bundles: each opens and its templates read whole (which checks their checksum).
    for (const char* name : {"ui.ab", "achievement.ab", "minigame.ab"}) {
        if (DataFileComesLater(name)) continue;  // the browser brings it after the first menu
        std::string error, templates;
        const std::string bundle = (data / name).string();
        std::shared_ptr<Archive> archive = Archive::Open(bundle, error);
        if (!archive) return "the screen bundle " + bundle + " cannot be opened (" + error + ")";
        // The text read is thrown away; only the success of the read matters here.
        if (!archive->Read("templates.json", templates, error))
            return "the screen bundle " + bundle + " has no readable templates.json (" + error + ")";
    }
    if (std::string fonts = FontsProblem(data / "Fonts"); !fonts.empty()) return fonts;
    if (!Language::Load()) return Language::LoadProblem();
    return {};
}

void ShowBrokenInstallScreen(World& world, const std::string& problem) {
    LogError("the game's files are damaged: " + problem);
    std::vector<Node*> loaded;
    // The pointers are copied out before anything is destroyed, so the child list is not walked
    // while it may change. It also has to happen before the new screen is built, or the new canvas
    // would be destroyed along with the old nodes.
    for (const auto& child : world.root()->children()) loaded.push_back(child.get());
    for (Node* node : loaded) world.Destroy(node);
    BuildBrokenInstallScreen(world, problem);
}

void BuildBrokenInstallScreen(World& world, const std::string& problem) {
    Node* canvasNode = world.root()->CreateChild("Canvas");
    canvasNode->SetSize({1080, 1920});
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
    Node* screen = canvasNode->CreateChild("BrokenInstall");
    screen->SetSize({1080, 1920});
    screen->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
    Image* background = screen->AddComponent<Image>();
    background->SetColor(palette::kCream);
    // Nine lines of 99 units put the first at y = 445.5 and the last at -346.5, well above the
    // details at -700.
    float y = kLineHeight * static_cast<float>(kMessage.size()) / 2;
    for (std::string_view line : kMessage) {
        // An empty line adds no nodes but still moves y down, which leaves the blank gap between
        // sentences.
        AddBlockLine(screen, line, y);
        y -= kLineHeight;
    }
    Node* details = screen->CreateChild("Details");
    details->SetLocalPosition({0, -700});
    details->SetSize({1000, 200});
    Text* text = details->AddComponent<Text>();
    text->SetText(problem);
    text->SetFontSize(28);
    text->SetColor(palette::kInk);
    text->SetRaycastTarget(false);
}

}  // namespace ts
