// One flipped byte in each kind of shipped file, in a copy of the dev build's data folder, and the
// built game run over it: what the player sees (the broken-install screen, another stage, the menu
// with a message, a silent sound), and that every run ends on time.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/GameProcess.h"

extern char** environ;

namespace ts {
namespace {

namespace fs = std::filesystem;

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

size_t Count(const std::string& text, std::string_view part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

uint32_t Le(const std::string& b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = bytes; i-- > 0;) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Where a byte is flipped: the first one of the file, or the middle one of a zip entry's data.
using Offset = std::function<size_t(const std::string& bytes)>;
const Offset kFirstByte = [](const std::string&) { return size_t(0); };
// The middle byte of the first `text` in the file.
Offset TextMiddle(std::string text) {
    return [text](const std::string& b) {
        const size_t at = b.find(text);
        return at == std::string::npos ? b.size() : at + text.size() / 2;
    };
}
Offset EntryMiddle(std::string entry) {
    return [entry](const std::string& b) {
        // Entries come before the central directory, so the first copy of the name is the local one.
        const size_t name = b.find(entry);
        if (name == std::string::npos || name < 30) return size_t(0);
        const size_t header = name - 30;
        const size_t data = name + entry.size() + Le(b, header + 28, 2);
        return data + Le(b, header + 18, 4) / 2;
    };
}

// A picture's entry, stored by the packer as "<stem>.webp" or "<stem>.png".
Offset PictureMiddle(std::string stem) {
    return [stem](const std::string& b) {
        const size_t webp = EntryMiddle(stem + ".webp")(b);
        return webp ? webp : EntryMiddle(stem + ".png")(b);
    };
}

class DamagedDataTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::FreshTestDir("twinsight-damaged-"); }
    void TearDown() override { fs::remove_all(dir); }

    // A copy of the dev build's data folder made of links to its entries.
    fs::path FreshData() {
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        for (const auto& entry : fs::directory_iterator(TS_DATA_DIR))
            fs::create_symlink(fs::absolute(entry.path()), data / entry.path().filename());
        return data;
    }

    // Replaces the link to `relative` (and the linked folders above it) by a copy with one byte
    // flipped.
    static void Flip(const fs::path& data, const fs::path& relative, const Offset& offset) {
        fs::path at = data;
        for (const fs::path& part : relative.parent_path()) {
            at /= part;
            if (!fs::is_symlink(at)) continue;
            const fs::path target = fs::read_symlink(at);
            fs::remove(at);
            fs::create_directory(at);
            for (const auto& entry : fs::directory_iterator(target))
                fs::create_symlink(entry.path(), at / entry.path().filename());
        }
        const fs::path file = data / relative;
        std::string bytes = testing::ReadFileBytes(fs::path(TS_DATA_DIR) / relative);
        ASSERT_FALSE(bytes.empty()) << relative;
        const size_t where = offset(bytes);
        ASSERT_LT(where, bytes.size()) << relative;
        bytes[where] = static_cast<char>(bytes[where] ^ 0x01);
        fs::remove(file);
        WriteAll(file, bytes);
    }

    // Runs the game with its own preferences file and `extraEnv` added to the environment.
    testing::GameRun Run(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {}) {
        args.insert(args.begin(), {"--prefs", (dir / "prefs.db").string()});
        std::vector<std::string> envText(extraEnv);
        for (char** e = environ; *e; ++e) envText.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        return testing::RunGameProcess(std::move(args), envp.data(),
                                       std::string(TS_BINARY_DIR) + "/app/twinsight", dir);
    }

    std::string Script(const std::string& text) {
        const fs::path p = dir / "check.txt";
        WriteAll(p, text);
        return p.string();
    }

    // The stage the autoplayer with this seed plays first, from its line "stage 1/N: <name>, ...".
    std::string FirstStage(const fs::path& data, const std::string& seed) {
        const testing::GameRun r =
            Run({"--headless", "--data", data.string(), "--autoplay", "1", "--seed", seed});
        const size_t at = r.out.find("stage 1/1: ");
        if (at == std::string::npos) return {};
        const size_t from = at + std::strlen("stage 1/1: ");
        return r.out.substr(from, r.out.find(',', from) - from);
    }

    fs::path dir;
};

TEST_F(DamagedDataTest, OneFlippedByteInEachKindOfShippedFile) {
    const std::string seed = "3";
    const std::string stage = FirstStage(TS_DATA_DIR, seed);
    ASSERT_FALSE(stage.empty()) << "the autoplayer played no stage on the intact data";

    enum class Sees {
        BrokenInstall,       // the damaged-files message, naming the file in the log
        AnotherStage,        // the stage is played with other pictures; the bundle is logged once
        MenuAndMessage,      // no stage can be dealt: back on the menu with a message
        AnotherDaily,        // the day is played with another daily stage in that pair's place
        CalendarAndMessage,  // no daily stage can be dealt: back on the calendar with a message
        SilentSound,         // the game runs on without that one sound, logged once
    };
    struct Row {
        const char* what;
        std::string file;
        Offset offset;
        Sees sees;
        bool onlyThisStage = false;  // every other stage bundle removed
    };
    const Row rows[] = {
        {"the screen bundle's templates", "ui.ab", EntryMiddle("templates.json"), Sees::BrokenInstall},
        {"a picture of the first screen", "ui.ab", PictureMiddle("tabbar_bg"), Sees::BrokenInstall},
        {"the achievement bundle", "achievement.ab", EntryMiddle("templates.json"), Sees::BrokenInstall},
        {"the mini-game bundle", "minigame.ab", EntryMiddle("templates.json"), Sees::BrokenInstall},
        {"the language table", "Resources/Configs/Json/language.json", kFirstByte, Sees::BrokenInstall},
        {"a font", "Fonts/Comfortaa-Bold.ttf", kFirstByte, Sees::BrokenInstall},
        {"the start scene", "scene.json", kFirstByte, Sees::BrokenInstall},
        {"the start scene's start-up component", "scene.json", TextMiddle("\"GameManager\""),
         Sees::BrokenInstall},
        {"a stage bundle's picture", stage + ".ab", PictureMiddle(stage + "_plain"), Sees::AnotherStage},
        {"a stage bundle's templates", stage + ".ab", EntryMiddle("templates.json"), Sees::AnotherStage},
        {"the only stage bundle", stage + ".ab", PictureMiddle(stage + "_plain"), Sees::MenuAndMessage, true},
        // On 2024-03-09 the day's pairs are normal_9, normal_18 and normal_27.
        {"a daily stage bundle", "normal_9.ab", EntryMiddle("templates.json"), Sees::AnotherDaily},
        {"the only daily stage bundle", "normal_9.ab", PictureMiddle("normal_9_plain"),
         Sees::CalendarAndMessage, true},
        {"a sound", "Sounds/Btn.ogg", kFirstByte, Sees::SilentSound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + ": " + row.file);
        const fs::path data = FreshData();
        Flip(data, row.file, row.offset);
        if (row.onlyThisStage)
            for (const auto& entry : fs::directory_iterator(TS_DATA_DIR)) {
                const std::string name = entry.path().filename().string();
                if (name.ends_with(".ab") && name.find('_') != std::string::npos && name != row.file)
                    fs::remove(data / name);
            }
        fs::remove(dir / "prefs.db");
        // The language table is named by its resource path, without the extension.
        const std::string fileName = row.file.ends_with(".json") ? fs::path(row.file).stem().string()
                                                                 : fs::path(row.file).filename().string();
        testing::GameRun r;
        switch (row.sees) {
            case Sees::BrokenInstall:
                r = Run({"--headless", "--data", data.string(), "--script",
                         Script("frames 30\nexpect active Canvas/BrokenInstall true\n")});
                EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
                EXPECT_NE(r.err.find("the game's files are damaged"), std::string::npos) << r.err;
                EXPECT_NE(r.err.find(fileName), std::string::npos) << r.err;
                break;
            case Sees::AnotherStage:
                r = Run({"--headless", "--data", data.string(), "--autoplay", "2", "--seed", seed});
                EXPECT_NE(r.out.find("autoplay: 2 stages won"), std::string::npos) << r.out << r.err;
                EXPECT_EQ(r.out.find(": " + stage + ","), std::string::npos) << r.out;
                EXPECT_EQ(Count(r.err, fileName + " cannot be played"), 1u) << r.err;
                break;
            case Sees::MenuAndMessage:
                r = Run({"--headless", "--lang", "en", "--data", data.string(), "--script",
                         Script("frames 60\ntap Canvas/MenuPanel(Clone)/Start\nframes 60\n"
                                "expect missing Canvas/GamePanel(Clone)\n"
                                "expect active Canvas/MenuPanel(Clone) true\n"
                                "expect text NativeToast/Text \"The pictures could not be loaded. Please "
                                "reinstall the game.\"\n"
                                "tap Canvas/MenuPanel(Clone)/Start\nframes 60\n"
                                "expect missing Canvas/GamePanel(Clone)\n")});
                EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
                EXPECT_EQ(Count(r.err, fileName + " cannot be played"), 1u) << "logged once for the run";
                break;
            case Sees::AnotherDaily:
            case Sees::CalendarAndMessage: {
                std::string script =
                    "frames 60\ntap Canvas/InitPanel(Clone)/Challenge\nadvance 0.7\n"
                    "tap Canvas/DailyChallengesPanel(Clone)/Start\nadvance 0.7\n";
                if (row.sees == Sees::AnotherDaily)
                    // The next daily stage that is not one of the day's own: normal_10, on a running clock.
                    script +=
                        "expect sprite Canvas/DailyGamePanel(Clone)/Stage/10(Clone)/Picture normal_10_plain\n"
                        "advance 2\n"
                        "expect active Canvas/DailyGamePanel(Clone)/GameOver false\n";
                else
                    script +=
                        "expect missing Canvas/DailyGamePanel(Clone)\n"
                        "expect active Canvas/DailyChallengesPanel(Clone) true\n"
                        "expect text NativeToast/Text \"The pictures could not be loaded. Please "
                        "reinstall the game.\"\n";
                r = Run({"--headless", "--lang", "en", "--date", "2024-03-09", "--data", data.string(),
                         "--script", Script(script)});
                EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
                EXPECT_EQ(Count(r.err, fileName + " cannot be played"), 1u) << r.err;
                break;
            }
            case Sees::SilentSound:
                // A window and a sound device of SDL's dummy drivers: the clips really load.
                r = Run({"--data", data.string(), "--script",
                         Script("frames 30\ntap Canvas/MenuPanel(Clone)/Settings\nframes 30\n"
                                "expect active Canvas/MenuPanel(Clone) true\n")},
                        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
                EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
                EXPECT_EQ(Count(r.err, "cannot load clip"), 1u) << r.err;
                EXPECT_NE(r.err.find(fileName), std::string::npos) << r.err;
                EXPECT_EQ(r.err.find("the game's files are damaged"), std::string::npos) << r.err;
                break;
        }
        EXPECT_FALSE(r.timedOut) << "the game did not end its run";
    }
}

}  // namespace
}  // namespace ts
