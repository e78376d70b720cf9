#include "app/BrokenInstall.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/assets/Archive.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"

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

const char* RowsOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.rows;
    return nullptr;  // a space, or a character the font lacks: left blank
}

constexpr float kCell = 9;  // canvas units per lit cell: 18 letters fill 972 of the 1080 units
constexpr float kAdvance = 6 * kCell;
constexpr float kLineHeight = 11 * kCell;

// One image per horizontal run of lit cells, so a line is a few dozen nodes, not hundreds.
void AddBlockLine(Node* parent, std::string_view line, float y) {
    const float left = -(static_cast<float>(line.size()) * kAdvance - kCell) / 2;
    int run = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char* rows = RowsOf(line[i]);
        if (!rows) continue;
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c <= 5; ++c) {
                const bool lit = c < 5 && rows[r * 5 + c] == '#';
                if (lit) {
                    ++run;
                    continue;
                }
                if (run == 0) continue;
                const float x0 =
                    left + static_cast<float>(i) * kAdvance + static_cast<float>(c - run) * kCell;
                Node* n = parent->CreateChild("Block");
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

bool HasFont(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if ((ext == ".ttf" || ext == ".otf" || ext == ".ttc") && it->is_regular_file(ec)) return true;
    }
    return false;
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
    std::string error;
    const std::string bundle = (data / "ui.ab").string();
    std::shared_ptr<Archive> ui = Archive::Open(bundle, error);
    if (!ui) return "the screen bundle " + bundle + " cannot be opened (" + error + ")";
    if (!ui->Exists("templates.json")) return "the screen bundle " + bundle + " has no templates.json";
    if (!HasFont(data / "Fonts")) return "no font in " + (data / "Fonts").string();
    return {};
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
    float y = kLineHeight * static_cast<float>(kMessage.size()) / 2;
    for (std::string_view line : kMessage) {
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
