// The packer: good folders and layouts become readable, deterministic bundles; a layout that the
// game's loader would complain about fails with a message naming the file and the JSON location.
#include <gtest/gtest.h>

#include "platform/assets/AssetBundles.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/ui/Image.h"
#include "tests/platform/assets/AssetsTestSupport.h"
#include "tools/packer/Packer.h"

namespace ts::packer {
namespace {

using test::LogRecorder;
using test::PngBytes;
using test::ScratchDir;
using test::WriteAll;

// Gives each test its own scratch folder and a registry holding just the components the packer
// registers. Game types such as LevelItem are not among them, which the tests use to see how
// unknown types are treated.
class PackerTest : public ::testing::Test {
protected:
    PackerTest() { RegisterPackerComponents(registry); }

    // A stage folder: templates.json plus "plain.png" and "rings/r1.png".
    std::string StageFolder(const std::string& name, const std::string& json) {
        // The two pictures differ in size, 10x6 and 4x4, so a test can tell by the width which one
        // was loaded. Calling this again with the same name replaces the layout.
        WriteAll(dir / (name + "/templates.json"), json);
        WriteAll(dir / (name + "/plain.png"), PngBytes(10, 6));
        WriteAll(dir / (name + "/rings/r1.png"), PngBytes(4, 4));
        return dir / name;
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }

    ScratchDir dir;
    ComponentRegistry registry;
};

// A sprite is named by its path inside the folder without the extension, so "rings/r1" is
// rings/r1.png. "@Contrast" refers to the child node of that name, and it sits in a LevelItem, a
// type the packer does not know.
const char* kGood = R"({ "templates": [ { "name": "17",
    "components": [ { "type": "Image", "sprite": "plain" }, { "type": "LevelItem", "_contrast": "@Contrast" } ],
    "children": [ { "name": "Contrast", "components": [ { "type": "Image", "sprite": "rings/r1" } ] } ] } ] })";

TEST_F(PackerTest, GoodFolderPacksIntoADeterministicReadableBundle) {
    const std::string folder = StageFolder("house_17", kGood);
    PackResult first = PackFolder(folder, registry);
    ASSERT_TRUE(first.ok) << Joined(first.problems);
    // An unknown type is listed in the result but does not fail the pack.
    EXPECT_EQ(first.unknownTypes, (std::set<std::string>{"LevelItem"}));
    EXPECT_EQ(PackFolder(folder, registry).archive, first.archive) << "same input, same bytes";

    WriteAll(dir / "house_17.ab", first.archive);
    AssetBundles assets(registry);
    // The archive is read back through the game's own loader, so the test covers what the game
    // would see and not just that packing succeeded.
    Bundle bundle = assets.Open(dir / "house_17.ab");
    TemplatePtr t = bundle.LoadTemplate("17");
    ASSERT_EQ(t->name(), "17");
    // Width 10 can only be plain.png and width 4 only rings/r1.png, so each node got its own
    // picture.
    EXPECT_EQ(t->GetComponent<Image>()->sprite()->width, 10);
    EXPECT_EQ(t->Find("Contrast")->GetComponent<Image>()->sprite()->width, 4);
}

TEST_F(PackerTest, LayoutProblemsFailThePackWithFileAndLocation) {
    struct Case {
        const char* what;
        std::string json;
        const char* expected;  // a fragment of one problem
    };
    // The locations count from zero: in the duplicate case the first template "1" is /templates/0,
    // and the problem is reported at /templates/1, the second one. References are checked in
    // unknown types too, though their other members cannot be.
    const Case cases[] = {
        {"missing picture",
         R"({"templates": [{"name": "1", "components": [{"type": "Image", "sprite": "nope"}]}]})",
         "at /templates/0/components/0/sprite: picture \"nope\" is missing"},
        {"unresolved reference",
         R"({"templates": [{"name": "1", "components": [{"type": "Toggle", "graphic": "@On"}]}]})",
         "at /templates/0/components/0/graphic: no node at \"@On\""},
        {"unresolved reference in an unknown type",
         R"({"templates": [{"name": "1", "components": [{"type": "LevelItem", "_contrast": "@Gone"}]}]})",
         "at /templates/0/components/0/_contrast: no node at \"@Gone\""},
        {"typo in a member",
         R"({"templates": [{"name": "1", "components": [{"type": "Image", "sprit": "plain"}]}]})",
         "unknown member \"sprit\" of Image"},
        {"bad value",
         R"({"templates": [{"name": "1", "components": [{"type": "Text", "fontSize": "big"}]}]})",
         "at /templates/0/components/0/fontSize: expected an integer"},
        {"duplicate template", R"({"templates": [{"name": "1"}, {"name": "1"}]})",
         "at /templates/1: a second template named \"1\""},
        {"not JSON", "{ \"templates\": [", "expected an object with a \"templates\" array"},
    };
    for (const Case& c : cases) {
        // Every case reuses the folder "bad" with a new templates.json; the pictures stay valid,
        // so the layout is the one thing that can fail.
        const std::string folder = StageFolder("bad", c.json);
        LogRecorder quiet;
        PackResult r = PackFolder(folder, registry);
        EXPECT_FALSE(r.ok) << c.what;
        // A failed pack hands back no bytes at all, so a caller cannot write out half a bundle.
        EXPECT_TRUE(r.archive.empty()) << c.what;
        const std::string all = Joined(r.problems);
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.what << "\n" << all;
        EXPECT_NE(all.find(folder + "/templates.json"), std::string::npos) << "names the file: " << c.what;
    }
}

TEST_F(PackerTest, BrokenInputFilesFailThePack) {
    // This folder has a picture but no layout.
    const std::string noJson = dir / "empty";
    WriteAll(dir / "empty/a.png", PngBytes(2, 2));
    PackResult r = PackFolder(noJson, registry);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(Joined(r.problems).find("templates.json: missing"), std::string::npos) << Joined(r.problems);

    const std::string folder = StageFolder("fake", kGood);
    // The file keeps its .png name and the layout is the good one, so the failure has to come from
    // looking at the picture's content.
    WriteAll(dir / "fake/rings/r1.png", "not a png at all, just text pretending");
    r = PackFolder(folder, registry);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(Joined(r.problems).find("r1.png: not a PNG picture"), std::string::npos) << Joined(r.problems);
}

// Rings shared by stages: each stage bundle names the shared bundle and leaves its rings out, the
// shared bundle holds each ring once, and the game finds them; a ring that differs under one name
// fails the shared bundle, naming both folders.
TEST_F(PackerTest, SharedPicturesArePackedOnceAndFoundThroughTheStages) {
    const char* layout = R"({ "templates": [ { "name": "1",
        "components": [ { "type": "Image", "sprite": "plain" } ],
        "children": [ { "name": "R", "components": [ { "type": "Image", "sprite": "ring_a" } ] } ] } ] })";
    // The first value is the shared bundle's file name, the second the prefix that marks a picture
    // as shared: ring_a goes there, while plain stays in each stage's bundle.
    const SharedPictures shared{"rings.ab", "ring_"};
    for (const char* stage : {"house_1", "house_2"}) {
        StageFolder(stage, layout);
        WriteAll(dir / (std::string(stage) + "/ring_a.png"), PngBytes(6, 7));
        PackResult r = PackFolder(dir / stage, registry, {}, &shared);
        ASSERT_TRUE(r.ok) << Joined(r.problems);
        // Looks for the file name in the raw archive bytes. Both endings are tried because the
        // packer may store a PNG as WebP.
        EXPECT_EQ(r.archive.find("ring_a.png"), std::string::npos) << "the ring is left out of " << stage;
        EXPECT_EQ(r.archive.find("ring_a.webp"), std::string::npos) << "the ring is left out of " << stage;
        WriteAll(dir / ("data/" + std::string(stage) + ".ab"), r.archive);
    }
    // ring_b is added after house_2 was packed and exists in that folder alone. The shared bundle
    // therefore has to gather rings from all the folders, not just those they have in common.
    WriteAll(dir / "house_2/ring_b.png", PngBytes(3, 3));
    PackResult rings = PackShared({dir / "house_1", dir / "house_2"}, shared);
    ASSERT_TRUE(rings.ok) << Joined(rings.problems);
    // The shared bundle goes into the same folder as the stage bundles, which know it by file name
    // only.
    WriteAll(dir / "data/rings.ab", rings.archive);

    AssetBundles assets(registry);
    SpritePtr ring =
        assets.Open(dir / "data/house_1.ab").LoadTemplate("1")->Find("R")->GetComponent<Image>()->sprite();
    // A picture that cannot be found comes back as a placeholder, so the flag is checked as well
    // as the width of the 6x7 ring.
    EXPECT_FALSE(ring->placeholder);
    EXPECT_EQ(ring->width, 6);
    // house_2.ab was packed before ring_b existed, so finding it by way of that bundle shows that
    // the lookup goes on into rings.ab.
    EXPECT_EQ(assets.Open(dir / "data/house_2.ab").LoadPicture("ring_b")->width, 3);

    // House_1 still has the 6x7 ring, so the same name now stands for two different pictures.
    WriteAll(dir / "house_2/ring_a.png", PngBytes(6, 8));
    PackResult clash = PackShared({dir / "house_1", dir / "house_2"}, shared);
    EXPECT_FALSE(clash.ok);
    const std::string all = Joined(clash.problems);
    EXPECT_NE(all.find("house_2/ring_a.png: differs"), std::string::npos) << all;
    EXPECT_NE(all.find("house_1"), std::string::npos) << all;
}

// Here the JSON is one template by itself, without a "templates" array, and the pictures come from
// a folder of their own. The template is known by the name in the JSON, MenuPanel, and not by the
// file name ui.
TEST_F(PackerTest, SingleTemplateLayoutWithAPictureFolder) {
    WriteAll(dir / "layouts/ui.json",
             R"({"name": "MenuPanel", "components": [{"type": "Image", "sprite": "bg_menu"}]})");
    WriteAll(dir / "art/bg_menu.png", PngBytes(8, 3));
    WriteAll(dir / "art/icons/medal.png", PngBytes(2, 2));  // loaded by name from code, not by the layout
    PackResult r = PackLayout(dir / "layouts/ui.json", dir / "art", registry);
    ASSERT_TRUE(r.ok) << Joined(r.problems);
    WriteAll(dir / "ui.ab", r.archive);
    AssetBundles assets(registry);
    Bundle ui = assets.Open(dir / "ui.ab");
    EXPECT_EQ(ui.TemplateNames(), (std::vector<std::string>{"MenuPanel"}));
    EXPECT_EQ(ui.LoadTemplate("MenuPanel")->GetComponent<Image>()->sprite()->width, 8);
    // The medal is packed although no layout names it, and its subfolder is part of the name it is
    // loaded by.
    EXPECT_FALSE(ui.LoadPicture("icons/medal")->placeholder);
}

}  // namespace
}  // namespace ts::packer
