// Bundles over PhysicsFS: templates and shared pictures, closing and reopening, several bundles at
// once, placeholders for whatever is missing or broken, and releasing what nothing uses.
#include <gtest/gtest.h>

#include "platform/assets/Archive.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/assets/AssetsTestSupport.h"

namespace ts {
namespace {

using test::LogRecorder;
using test::PngBytes;
using test::ScratchDir;
using test::WriteAll;
using test::ZipBytes;

// Writes small zip bundles into a scratch data folder, opens them through AssetBundles and checks
// the templates, pictures and log lines that come out. A Bundle is a handle on a mounted archive,
// while loaded templates and pictures sit in a cache that the handles share and that can outlive
// them. Many tests therefore turn on who still holds a pointer when a bundle is closed or the
// cache is released. Whatever cannot be loaded is expected as a named placeholder with a log line.
// The layout below uses "plain" twice in one template, which lets sharing be checked by comparing
// pointers.
const char* kStageJson = R"({ "templates": [
  { "name": "17", "rect": { "size": [1000, 580] },
    "components": [ { "type": "Image", "sprite": "plain" } ],
    "children": [ { "name": "Contrast", "components": [ { "type": "Image", "sprite": "plain" } ] },
                  { "name": "Deep", "components": [ { "type": "Image", "sprite": "pics/ring" } ] },
                  { "name": "Label", "components": [ { "type": "Text", "text": "17" } ] } ] },
  { "name": "Other", "components": [ { "type": "Image", "sprite": "other" } ] } ] })";

// Each test has its own folder, component registry and cache, so cache counts and log lines do not
// carry over from one test to the next. The data folder setting is shared by the whole process,
// which is why it is saved and put back.
class AssetBundlesTest : public ::testing::Test {
protected:
    // The component types are registered before a bundle is opened, since building a template has
    // to turn "Image" and "Text" into components.
    AssetBundlesTest() : assets(registry) {
        RegisterToolkitComponents(registry);
        oldDataFolder = DataFolder();
        SetDataFolder(dir.path().string());
    }
    ~AssetBundlesTest() override { SetDataFolder(oldDataFolder); }

    // A stage-like bundle in the data folder: "plain" 40x20, "pics/ring" 8x8, "other" 5x5.
    std::string WriteStage(const std::string& file = "house_17.ab") {
        WriteAll(dir / file, ZipBytes({{"templates.json", kStageJson},
                                       {"plain.png", PngBytes(40, 20)},
                                       {"pics/ring.png", PngBytes(8, 8)},
                                       {"other.png", PngBytes(5, 5)}}));
        // This is the full path, while most tests open the bundle by its bare file name, which is
        // looked up in the data folder. Open takes either form.
        return dir / file;
    }

    ScratchDir dir;
    std::string oldDataFolder;
    // Declared before the bundles that are constructed from it, so it exists first and is
    // destroyed after them.
    ComponentRegistry registry;
    AssetBundles assets;
};

TEST_F(AssetBundlesTest, LoadsTemplatesWithPicturesDecodedOnceAndShared) {
    WriteStage();
    Bundle bundle = assets.Open("house_17.ab");
    ASSERT_TRUE(bundle.isOpen());
    EXPECT_EQ(bundle.label(), "house_17.ab");
    EXPECT_EQ(bundle.TemplateNames(), (std::vector<std::string>{"17", "Other"}));

    TemplatePtr stage = bundle.LoadTemplate("17");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->name(), "17");
    EXPECT_EQ(stage->world(), nullptr) << "templates live outside the world";
    const SpritePtr& plain = stage->GetComponent<Image>()->sprite();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->placeholder);
    EXPECT_EQ(plain->width, 40);
    EXPECT_EQ(plain->height, 20);
    // The name joins the bundle's file name and the picture's name without ".png", which keeps
    // equally named pictures of two bundles apart.
    EXPECT_EQ(plain->name, "house_17.ab/plain");
    EXPECT_EQ(stage->Find("Contrast")->GetComponent<Image>()->sprite(), plain) << "one decode per picture";
    EXPECT_EQ(bundle.LoadPicture("plain"), plain);
    EXPECT_EQ(stage->Find("Deep")->GetComponent<Image>()->sprite()->width, 8) << "pictures in subfolders";
    EXPECT_EQ(bundle.LoadTemplate("17"), stage) << "a template is built once";

    World world;
    // Two clones are made to show that cloning copies the nodes but shares the picture: both point
    // at the very sprite the template holds.
    Node* a = Instantiate(*stage, world.root());
    Node* b = Instantiate(*stage, world.root());
    EXPECT_EQ(a->name(), "17(Clone)");
    EXPECT_EQ(a->GetComponent<Image>()->sprite(), plain);
    EXPECT_EQ(b->Find("Contrast")->GetComponent<Image>()->sprite(), plain);
    EXPECT_EQ(b->Find("Label")->GetComponent<Text>()->text(), "17");
}

TEST_F(AssetBundlesTest, ClosedBundleKeepsWhatWasLoadedAndCanBeOpenedAgain) {
    WriteStage();
    World world;
    Bundle bundle = assets.Open("house_17.ab");
    TemplatePtr stage = bundle.LoadTemplate("17");
    SpritePtr plain = bundle.LoadPicture("plain");
    // Close without an argument keeps the bundle's cached assets, unlike the Close(false) used in
    // later tests.
    bundle.Close();
    EXPECT_FALSE(bundle.isOpen());
    EXPECT_EQ(Archive::MountedCount(), 0u) << "closing unmounts";

    // What was loaded keeps working after the file is closed.
    Node* panel = Instantiate(*stage, world.root());
    EXPECT_EQ(panel->GetComponent<Image>()->sprite(), plain);
    // The pixels are asked for after the archive is unmounted, so they cannot depend on reading
    // the file at this point.
    EXPECT_NE(plain->Pixels(), nullptr);
    {
        LogRecorder log;
        // "Other" was not loaded before the close, so the cache has no template that could answer
        // for it.
        EXPECT_EQ(bundle.LoadTemplate("Other")->name(), "Missing:house_17/Other")
            << "a closed bundle loads nothing";
        EXPECT_TRUE(log.Has("not open"));
    }

    // The first open used the bare name and these use the full path, so getting the same template
    // back shows that both forms lead to one cache entry. Repeating it would reveal a mount left
    // behind by a handle that is destroyed without Close.
    for (int round = 0; round < 3; ++round) {
        Bundle again = assets.Open(dir / "house_17.ab");
        ASSERT_TRUE(again.isOpen()) << round;
        EXPECT_EQ(again.LoadTemplate("17"), stage) << "the cache is keyed by bundle path and name";
        EXPECT_EQ(again.LoadPicture("plain"), plain);
        // The placeholder handed out for "Other" while the bundle was closed must not have been
        // cached, or the real picture, 5 wide, would not appear here.
        EXPECT_EQ(again.LoadTemplate("Other")->GetComponent<Image>()->sprite()->width, 5);
    }  // destroyed: closed, keeping what was loaded
    EXPECT_EQ(Archive::MountedCount(), 0u);
}

TEST_F(AssetBundlesTest, AReopenedBundleReadsItsLayoutsAfreshOnlyWhenTheyChanged) {
    // The parsed templates.json is kept between opens (its layout issues are reported when it is
    // parsed, so they count the parses); a file written anew in between is read anew.
    auto write = [&](const char* child) {
        WriteAll(
            dir / "ui.ab",
            ZipBytes({{"templates.json", std::string(R"({"templates": [{"name": "Menu"}, {"name": "Menu"},
                                                 {"name": "Menu", "children": [{"name": ")") +
                                             child + R"("}]}]})"}}));
    };
    // This counts reported issues, not parses directly. The layout names "Menu" three times, so
    // each parse adds two: 2 after one parse, 4 after two.
    size_t parses = 0;
    assets.layouts().SetIssueSink([&](const LayoutIssue&) { ++parses; });
    auto menuChild = [&] {
        Bundle ui = assets.Open("ui.ab");
        TemplatePtr menu = ui.LoadTemplate("Menu");
        ui.Close();
        const std::string name = menu->childCount() ? menu->child(0)->name() : "(none)";
        // The pointer has to go before the release, since a template still held would stay cached
        // and the next load would not need the parsed document at all. The child's name was copied
        // out beforehand.
        menu.reset();
        assets.ReleaseUnreferenced();  // the template is built again from the document next time
        return name;
    };
    write("First");
    // The child called "First" belongs to the third "Menu", while the one that is used has no
    // children.
    EXPECT_EQ(menuChild(), "(none)") << "the first of a name is used";
    EXPECT_EQ(parses, 2u) << "two duplicates reported";
    menuChild();
    EXPECT_EQ(parses, 2u) << "the kept document is used";
    // These layouts have no duplicate names, so reading them adds nothing to the count. Each
    // bundle is a temporary that closes at the end of its statement.
    for (const char* stage : {"a.ab", "b.ab", "c.ab"}) {  // more bundles than are kept, each read once
        WriteAll(dir / stage, ZipBytes({{"templates.json", R"({"templates": [{"name": "1"}]})"}}));
        assets.Open(stage).LoadTemplate("1");
    }
    menuChild();
    EXPECT_EQ(parses, 2u) << "the bundle read most often stays kept";
    write("Second");
    menuChild();
    EXPECT_EQ(parses, 4u) << "a changed file is parsed again, never served from the kept document";
}

TEST_F(AssetBundlesTest, SeveralBundlesOpenAtOnceKeepTheirOwnFiles) {
    // Both bundles have the same template and picture names, so only the widths, 3 and 7, tell
    // which archive an answer came from.
    const char* json =
        R"({"templates": [{"name": "1", "components": [{"type": "Image", "sprite": "pic"}]}]})";
    WriteAll(dir / "a.ab", ZipBytes({{"templates.json", json}, {"pic.png", PngBytes(3, 3)}}));
    WriteAll(dir / "b.ab", ZipBytes({{"templates.json", json}, {"pic.png", PngBytes(7, 7)}}));
    Bundle a = assets.Open("a.ab");
    Bundle b = assets.Open("b.ab");
    Bundle a2 = assets.Open("a.ab");  // the same file twice shares one mount
    // Three handles over two files make two mounts.
    EXPECT_EQ(Archive::MountedCount(), 2u);
    EXPECT_EQ(a.LoadPicture("pic")->width, 3);
    EXPECT_EQ(b.LoadPicture("pic")->width, 7);
    EXPECT_EQ(b.LoadTemplate("1")->GetComponent<Image>()->sprite()->width, 7);
    a.Close();
    ASSERT_TRUE(a2.isOpen());
    // Template "1" of this bundle was not loaded before the first handle closed, so its layout has
    // to be read now, through the mount that the second handle keeps alive.
    EXPECT_EQ(a2.LoadTemplate("1")->GetComponent<Image>()->sprite()->width, 3) << "still readable through a2";
    EXPECT_EQ(a2.LoadPicture("pic"), a2.LoadTemplate("1")->GetComponent<Image>()->sprite());
}

TEST_F(AssetBundlesTest, MissingThingsGiveNamedPlaceholdersAndLogTheirPath) {
    WriteStage();
    struct Case {
        const char* what;
        // The picture cases return a fixed text when they get a real picture, so the name
        // comparison fails with a readable message.
        std::function<std::string(LogRecorder&)> run;  // returns the placeholder's name
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {"missing bundle, template",
         [&](LogRecorder&) { return assets.Open("house_99.ab").LoadTemplate("99")->name(); },
         "Missing:house_99/99", "house_99.ab"},
        {"missing bundle, picture",
         [&](LogRecorder&) {
             SpritePtr p = assets.Open("house_99.ab").LoadPicture("x");
             return p->placeholder ? p->name : std::string("not a placeholder");
         },
         "Missing:house_99/x", "house_99.ab"},
        {"missing template",
         [&](LogRecorder&) { return assets.Open("house_17.ab").LoadTemplate("99")->name(); },
         "Missing:house_17/99", "no template \"99\""},
        {"missing picture",
         [&](LogRecorder&) {
             SpritePtr p = assets.Open("house_17.ab").LoadPicture("nope");
             return p->placeholder ? p->name : std::string("not a placeholder");
         },
         "Missing:house_17/nope", "nope.png"},
        {"no bundle at all", [&](LogRecorder&) { return Bundle().LoadTemplate("Menu")->name(); },
         "Missing:/Menu", "no bundle"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps a line logged by an earlier case from satisfying this
        // one.
        LogRecorder log;
        EXPECT_EQ(c.run(log), c.name) << c.what;
        EXPECT_TRUE(log.Has(c.logged)) << c.what << "\n" << log.All();
    }
    SpritePtr p = assets.Open("house_99.ab").LoadPicture("x");
    EXPECT_NE(p->Pixels(), nullptr) << "a placeholder still draws";
    EXPECT_EQ(assets.Open("house_17.ab").LoadPicture(""), nullptr) << "no name: no picture";
}

// Stage bundles that name a shared bundle take the pictures they lack from it, once for all of them;
// a shared bundle that is missing or named by a path gives placeholders and a log line, and a shared
// bundle's own "shared" is not followed (two that name each other do not loop).
TEST_F(AssetBundlesTest, PicturesABundleLacksComeOnceFromTheSharedBundleItNames) {
    // The argument is pasted in as raw JSON, so a string brings its own quotes, and passing 42
    // produces a number where a name belongs.
    auto stage = [](const std::string& shared) {
        return ZipBytes({{"templates.json", R"({"shared": )" + shared + R"(, "templates": [
            {"name": "1", "components": [{"type": "Image", "sprite": "plain"}],
             "children": [{"name": "R", "components": [{"type": "Image", "sprite": "ring_a"}]}]}]})"},
                         {"plain.png", PngBytes(40, 20)}});
    };
    WriteAll(dir / "house_1.ab", stage("\"rings.ab\""));
    WriteAll(dir / "house_2.ab", stage("\"rings.ab\""));
    WriteAll(dir / "rings.ab", ZipBytes({{"templates.json", R"({"shared": "house_1.ab", "templates": []})"},
                                         {"ring_a.png", PngBytes(6, 7)}}));
    // The bundle is a temporary that closes at the end of this statement, yet the second stage,
    // from another file, still has to arrive at the same picture object.
    SpritePtr first = assets.Open("house_1.ab").LoadTemplate("1")->Find("R")->GetComponent<Image>()->sprite();
    SpritePtr second =
        assets.Open("house_2.ab").LoadTemplate("1")->Find("R")->GetComponent<Image>()->sprite();
    ASSERT_FALSE(first->placeholder);
    EXPECT_EQ(first->width, 6);
    EXPECT_EQ(first, second) << "one picture for every bundle that names the shared one";
    EXPECT_FALSE(assets.Open("house_1.ab").LoadPicture("ring_a")->placeholder) << "by name from code too";
    {
        LogRecorder log;  // rings.ab names house_1.ab back: the look-up still ends
        // The search goes through house_1.ab, then rings.ab, and stops there. Following the
        // "shared" entry of rings.ab would lead back to house_1.ab without end.
        EXPECT_TRUE(assets.Open("house_1.ab").LoadPicture("nope")->placeholder);
        EXPECT_TRUE(log.Has("nope")) << log.All();
    }

    const struct {
        const char* what;
        std::string shared;
        const char* logged;
    } cases[] = {
        {"a shared bundle that is not there", "\"gone.ab\"", "gone.ab"},
        {"a path out of the folder", "\"../rings.ab\"", "not the file name of a bundle"},
        {"not a name", "42", "not the file name of a bundle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(dir / "house_3.ab", stage(c.shared));
        LogRecorder log;
        Bundle bundle = assets.Open("house_3.ab");
        // Only the child's picture is affected: the template itself loads, and its child "R" is
        // found as usual.
        EXPECT_TRUE(bundle.LoadTemplate("1")->Find("R")->GetComponent<Image>()->sprite()->placeholder);
        EXPECT_TRUE(log.Has(c.logged)) << log.All();
        // The next case rewrites the same file, so the cache for it is dropped here. Otherwise
        // template "1" of the previous case could be returned.
        bundle.Close(false);
    }
}

// `bytes` with the byte `offset` after the first `marker` changed.
std::string Flipped(std::string bytes, std::string_view marker, size_t offset) {
    const size_t at = bytes.find(marker);
    // A missing marker fails the test but does not stop it, and the bytes are then returned
    // unchanged.
    EXPECT_NE(at, std::string::npos) << marker;
    // Flipping the lowest bit changes the value by one and leaves the length alone, so the sizes
    // and offsets in the zip still fit. In "Label" with its quotes, offset 3 is the "b" (0x62),
    // which becomes "c" (0x63).
    if (at != std::string::npos) bytes[at + offset] = static_cast<char>(bytes[at + offset] ^ 0x01);
    return bytes;
}

TEST_F(AssetBundlesTest, BrokenArchivesAndLayoutsAreLoggedNotFatal) {
    const std::string good = ZipBytes({{"templates.json", kStageJson}, {"plain.png", PngBytes(4, 4)}});
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // The offsets choose which layer breaks. Offset 6 from "IDAT" lies past the four-letter chunk
    // type, inside the picture data, while offset 0 of "PK\x01\x02" ruins the signature of a
    // central directory entry. Cutting the file in half loses that directory as well, because a
    // zip keeps it at the end.
    const Case cases[] = {
        {"not a zip", "this is not an archive at all, just some text", "cannot be read as an archive"},
        {"empty file", "", "cannot be read as an archive"},
        {"truncated zip", good.substr(0, good.size() / 2), "cannot be read as an archive"},
        {"bad JSON", ZipBytes({{"templates.json", "{ \"templates\": [ { \"name\": "}}), "templates.json"},
        {"no templates.json", ZipBytes({{"plain.png", PngBytes(4, 4)}}), "no readable templates.json"},
        {"templates not a list", ZipBytes({{"templates.json", R"({"templates": {"name": "17"}})"}}),
         "\"templates\" array"},
        {"picture that is not a PNG",
         ZipBytes({{"templates.json", kStageJson}, {"plain.png", "garbage, not a picture"}}),
         "cannot be decoded"},
        // One changed byte that still parses ("Label" becomes "Lacel"): only the checksum tells.
        {"a changed byte in templates.json", Flipped(good, "\"Label\"", 3), "CRC-32 does not match"},
        {"a changed byte in a picture", Flipped(good, "IDAT", 6), "CRC-32 does not match"},
        {"a damaged central directory", Flipped(good, "PK\x01\x02", 0), "cannot be read as an archive"},
    };
    for (const Case& c : cases) {
        WriteAll(dir / "broken.ab", c.bytes);
        LogRecorder log;
        Bundle bundle = assets.Open("broken.ab");
        TemplatePtr t = bundle.LoadTemplate("17");
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_TRUE(log.Has(c.logged)) << c.what << "\n" << log.All();
        EXPECT_TRUE(log.Has("broken.ab")) << "the log names the bundle: " << c.what << "\n" << log.All();
        // Two results are accepted: an unusable archive or layout gives a placeholder template,
        // while a readable layout with a bad picture gives the real template showing a placeholder
        // picture.
        if (t->name() != "17") {
            EXPECT_EQ(t->name(), "Missing:broken/17") << c.what;
        } else {
            EXPECT_TRUE(t->GetComponent<Image>()->sprite()->placeholder) << c.what;
        }
        // Every case writes to the same file name, so what was cached for this one must be
        // forgotten before the next.
        bundle.Close(false);
    }
}

TEST_F(AssetBundlesTest, ReleasingUnreferencedAssetsReturnsTheCacheToItsStart) {
    WriteStage();
    const AssetBundles::CacheStats start = assets.cacheStats();
    World world;
    Node* panel = nullptr;
    {
        // The inner scope matters: the template pointer ends with it, and a template still held
        // would not count as unreferenced below.
        Bundle bundle = assets.Open("house_17.ab");
        TemplatePtr stage = bundle.LoadTemplate("17");
        panel = Instantiate(*stage, world.root());
        Instantiate(*bundle.LoadTemplate("Other"), world.root());
        bundle.Close();
        // Two templates, "17" and "Other", and three pictures, "plain", "pics/ring" and "other",
        // remain after the close.
        EXPECT_EQ(assets.cacheStats(), (AssetBundles::CacheStats{2, 3}));
    }
    // A live clone still shows "plain" and "pics/ring": those stay; the unused templates go.
    world.Destroy(world.root()->Find("Other(Clone)"));
    // Destroy takes effect at the flush. Before it, the clone of "Other" could still hold its
    // picture and keep it from being released.
    world.FlushDestroys();
    // The three are both templates and the picture "other", which leaves no templates and two
    // pictures.
    EXPECT_EQ(assets.ReleaseUnreferenced(), 3u);
    EXPECT_EQ(assets.cacheStats(), (AssetBundles::CacheStats{0, 2}));
    EXPECT_FALSE(panel->GetComponent<Image>()->sprite()->placeholder);

    world.Destroy(panel);
    world.FlushDestroys();
    // With the last clone gone, "plain" and "pics/ring" are the two that go.
    EXPECT_EQ(assets.ReleaseUnreferenced(), 2u);
    EXPECT_EQ(assets.cacheStats(), start);

    // And it loads again from scratch.
    Bundle bundle = assets.Open("house_17.ab");
    EXPECT_EQ(bundle.LoadTemplate("17")->GetComponent<Image>()->sprite()->width, 40);
}

TEST_F(AssetBundlesTest, ClosingWithoutKeepingForgetsTheBundlesCacheOnly) {
    WriteStage("one.ab");
    WriteStage("two.ab");
    Bundle one = assets.Open("one.ab");
    Bundle two = assets.Open("two.ab");
    SpritePtr held = one.LoadPicture("plain");
    two.LoadPicture("plain");
    EXPECT_NE(held, two.LoadPicture("plain")) << "same name, different bundles: different pictures";
    one.Close(false);
    // The one picture left is the "plain" of two.ab, so closing one bundle this way does not touch
    // what another has cached.
    EXPECT_EQ(assets.cacheStats().pictures, 1u);
    EXPECT_NE(held->Pixels(), nullptr) << "a picture still held lives on";
    Bundle reopened = assets.Open("one.ab");
    // The old picture is still held here, so the new one cannot happen to reuse its address, and
    // different pointers do mean a second decode.
    EXPECT_NE(reopened.LoadPicture("plain"), held) << "forgotten: decoded anew";
}

TEST_F(AssetBundlesTest, TextAndPictureResourcesComeFromTheResourcesFolder) {
    WriteAll(dir / "Resources/Configs/Json/language.json", R"({"key": "value"})");
    WriteAll(dir / "Resources/Configs/notes.txt", "plain text");
    WriteAll(dir / "Resources/Object/cat.png", PngBytes(6, 9));
    // The extension may be left out or given. Both a .json and a .txt file are found without it.
    EXPECT_EQ(assets.LoadTextResource("Configs/Json/language"), R"({"key": "value"})");
    EXPECT_EQ(assets.LoadTextResource("Configs/Json/language.json"), R"({"key": "value"})");
    EXPECT_EQ(assets.LoadTextResource("Configs/notes"), "plain text");
    SpritePtr cat = assets.LoadPictureResource("Object/cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->height, 9);
    EXPECT_FALSE(cat->placeholder);
    EXPECT_EQ(assets.LoadPictureResource("Object/cat.png"), cat) << "cached and shared";

    struct Case {
        const char* path;
        const char* logged;
    };
    // The first path is well formed but has no file, while the other two try to leave the
    // Resources folder, upwards or by an absolute path, and are turned down. Each gives an empty
    // text.
    const Case missing[] = {
        {"Configs/Json/achievement", "Resources/Configs/Json/achievement"},
        {"../secret", "refused"},
        {"/etc/passwd", "refused"},
    };
    for (const Case& c : missing) {
        LogRecorder log;
        EXPECT_EQ(assets.LoadTextResource(c.path), "") << c.path;
        EXPECT_TRUE(log.Has(c.logged)) << c.path << "\n" << log.All();
    }
    LogRecorder log;
    SpritePtr dog = assets.LoadPictureResource("Object/dog");
    EXPECT_TRUE(dog->placeholder);
    EXPECT_EQ(dog->name, "Missing:Resources/Object/dog");
    EXPECT_TRUE(log.Has("Resources/Object/dog.png"));

    // The cat has to be let go first, because a picture somebody holds is not released. The dog
    // placeholder is still held and is not part of the count.
    cat.reset();
    EXPECT_EQ(assets.ReleaseUnreferenced(), 1u) << "resources are released like bundle pictures";
}

TEST_F(AssetBundlesTest, LayoutIssuesInABundleNameItsFileAndTemplate) {
    // The list holds a usable template, a second one of the same name and the bare number 7, which
    // gives one issue for each way an entry can go wrong here, besides the missing picture
    // "bg_menu".
    WriteAll(dir / "ui.ab", ZipBytes({{"templates.json", R"({"templates": [
                 {"name": "MenuPanel", "components": [{"type": "Image", "sprite": "bg_menu"}]},
                 {"name": "MenuPanel"}, 7 ]})"}}));
    std::vector<LayoutIssue> issues;
    assets.layouts().SetIssueSink([&](const LayoutIssue& i) { issues.push_back(i); });
    Bundle ui = assets.Open("ui.ab");
    TemplatePtr menu = ui.LoadTemplate("MenuPanel");
    EXPECT_TRUE(menu->GetComponent<Image>()->sprite()->placeholder);
    std::vector<std::string> text;
    for (const auto& i : issues) text.push_back(i.ToString());
    // The order is checked too: both list problems come before the missing picture, although that
    // belongs to the first entry. Positions count from zero, so /templates/1 is the second
    // template.
    EXPECT_EQ(text,
              (std::vector<std::string>{
                  "ui.ab:templates.json: template \"MenuPanel\" at /templates/1: a second template named "
                  "\"MenuPanel\" (the first is used)",
                  "ui.ab:templates.json at /templates/2: a template is a node object with a \"name\" string "
                  "(skipped)",
                  "ui.ab:templates.json: template \"MenuPanel\" at /templates/0/components/0/sprite: picture "
                  "\"bg_menu\" is missing"}));
}

TEST_F(AssetBundlesTest, ZipWriterIsDeterministicAndReadable) {
    // The two writers receive the same entries in opposite order, so equal output shows that the
    // order of the Add calls does not reach the file.
    ZipWriter first, second;
    first.Add("b.png", "BBB");
    first.Add("templates.json", "{}");
    first.Add("a/c.png", "C");
    second.Add("a/c.png", "C");
    second.Add("templates.json", "{}");
    second.Add("b.png", "BBB");
    EXPECT_FALSE(second.Add("b.png", "again")) << "duplicate names are refused";
    std::string x, y, error;
    ASSERT_TRUE(first.Write(x, error));
    ASSERT_TRUE(second.Write(y, error));
    // This also shows that the refused duplicate left the earlier content "BBB" in place, since
    // "again" would have changed the second archive.
    EXPECT_EQ(x, y);
    // This is the standard check value of CRC-32 for the digits 1 to 9, so the checksum is
    // measured against something other than the writer itself.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);

    WriteAll(dir / "z.ab", x);
    auto archive = Archive::Open(dir / "z.ab", error);
    ASSERT_NE(archive, nullptr) << error;
    // The entries come back sorted by name, not in the order in which the first writer received
    // them.
    EXPECT_EQ(archive->List(), (std::vector<std::string>{"a/c.png", "b.png", "templates.json"}));
    std::string bytes;
    ASSERT_TRUE(archive->Read("b.png", bytes, error));
    EXPECT_EQ(bytes, "BBB");
}

}  // namespace
}  // namespace ts
