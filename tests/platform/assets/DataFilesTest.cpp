// The data folder found beside the executable in each way a build can be laid out, and whole-file
// reads that refuse what is not a readable file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/DataFiles.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Runs the search for the data folder and the whole-file reads against real files in a scratch
// folder. SetUp empties and rebuilds that folder before each test and TearDown removes it, so no
// test sees another's files; the process id in its name keeps parallel runs apart. Put creates
// whatever parent folders a file needs, which lets a test lay out a build with one call.
class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("twinsight-datafiles-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path dir;
};

TEST_F(DataFilesTest, TheDataFolderIsFoundBesideTheProgramInEveryLayout) {
    struct Case {
        const char* name;
        const char* folder;  // under dir, holding ui.ab; null: none anywhere
        const char* found;   // expected, under dir
    };
    const Case cases[] = {
        {"next to the program", "bin/data", "bin/data"},
        {"the build tree", "data", "data"},
        {"an install", "share/twinsight/data", "share/twinsight/data"},
        {"nowhere: the first place, for the warning", nullptr, "bin/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears all three layouts first, or the ui.ab of an earlier case could be found in place
        // of this one's.
        for (const char* f : {"bin/data", "data", "share"}) fs::remove_all(dir / f);
        if (c.folder) Put(dir / c.folder / "ui.ab", "zip");
        std::vector<std::string> looked;
        // The paths are compared as plain text, so a folder beside bin has to come back as
        // dir/data, not as dir/bin/../data.
        EXPECT_EQ(FindDataFolderFrom((dir / "bin").string() + "/", "ui.ab", looked),
                  (dir / c.found).string());
        EXPECT_FALSE(looked.empty());
    }
    std::vector<std::string> looked;
    // Nothing creates /given/data: a folder named by the caller comes back as it is, even without
    // ui.ab in it.
    EXPECT_EQ(FindDataFolder("/given/data", "ui.ab", looked), "/given/data");
}

TEST_F(DataFilesTest, WholeFileReadsRefuseMissingFoldersAndOversizedFiles) {
    Put(dir / "a.txt", "hello");
    Put(dir / "empty.txt", "");
    std::string out, error;
    EXPECT_TRUE(ReadDataFile((dir / "a.txt").string(), out, error)) << error;
    EXPECT_EQ(out, "hello");
    EXPECT_TRUE(ReadDataFile((dir / "empty.txt").string(), out, error)) << error;
    EXPECT_EQ(out, "");
    for (const fs::path& bad : {dir / "missing.txt", dir / "bin"}) {
        SCOPED_TRACE(bad.string());
        // The marker text shows that a failed read leaves the caller's string alone.
        out = "kept";
        error.clear();
        EXPECT_FALSE(ReadDataFile(bad.string(), out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, "kept");
        EXPECT_FALSE(DataFileExists(bad.string()));
    }
    // "hello" is 5 bytes, one more than the limit of 4.
    EXPECT_FALSE(ReadDataFile((dir / "a.txt").string(), out, error, 4));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
    // "." and the empty part drop out and ".." cancels b. In the next path the leading ".." has
    // nothing to cancel, so it stays.
    EXPECT_EQ(NormalDataPath("/a/./b/../c//d"), "/a/c/d");
    EXPECT_EQ(NormalDataPath("../x/../y"), "../y");
}

}  // namespace
}  // namespace ts
