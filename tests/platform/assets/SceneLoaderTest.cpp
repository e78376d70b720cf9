// The start scene: top nodes under the world's root, awake with their fields and references set.
#include <gtest/gtest.h>

#include "platform/assets/DataFolder.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "tests/platform/assets/AssetsTestSupport.h"

namespace ts {
namespace {

using test::LogRecorder;
using test::ScratchDir;
using test::WriteAll;

// Records what it saw when it woke.
class Service : public Cloneable<Service> {
public:
    Ref<Node> fade;
    std::string label;
    // Recorded during Awake because a check after LoadScene returns could not tell whether the
    // reference was set before or after waking.
    bool sawFadeAtAwake = false;
    bool sawOtherRootAtAwake = false;
    // The names given here are the keys that the scene text uses for the component's fields.
    void Reflect(Fields& f) override {
        f("fade", fade);
        f("label", label);
    }

protected:
    void Awake() override {
        sawFadeAtAwake = static_cast<bool>(fade);
        // "Later" comes after Canvas in the scene, so finding it from Canvas's Awake shows that
        // both top nodes were attached first. The null check keeps a wake outside a world from
        // crashing.
        sawOtherRootAtAwake = node()->world() && node()->world()->root()->Find("Later") != nullptr;
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so registry exists before assets takes it.
    SceneLoaderTest() : assets(registry) {
        RegisterToolkitComponents(registry);
        registry.Register<Service>("Service");
        // The data folder outlives a single test, so the old value is kept and put back by the
        // destructor.
        old = DataFolder();
        SetDataFolder(dir.path().string());
    }
    ~SceneLoaderTest() override { SetDataFolder(old); }
    ScratchDir dir;
    std::string old;
    ComponentRegistry registry;
    AssetBundles assets;
    World world;
};

TEST_F(SceneLoaderTest, TopNodesJoinTheWorldAwakeWithReferencesSet) {
    WriteAll(dir / "scene.json", R"({ "nodes": [
        { "name": "Canvas", "rect": { "size": [1080, 1920] },
          "components": [ { "type": "Service", "fade": "@Canvas/Fade", "label": "factory" } ],
          "children": [ { "name": "Fade", "active": false } ] },
        { "name": "Later" } ] })");
    // The count covers top nodes only: Canvas and Later make 2, and the child Fade is not counted.
    EXPECT_EQ(LoadScene("scene.json", world, assets), 2u);
    Node* canvas = world.root()->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->size(), Vec2(1080, 1920));
    EXPECT_TRUE(canvas->activeInHierarchy());
    auto* service = canvas->GetComponent<Service>();
    EXPECT_EQ(service->label, "factory");
    // The component names its own node's child, which the text lists after the component, so
    // references must resolve once the nodes exist.
    EXPECT_EQ(service->fade.get(), world.root()->Find("Canvas/Fade"));
    EXPECT_TRUE(service->sawFadeAtAwake) << "fields are set before Awake";
    EXPECT_TRUE(service->sawOtherRootAtAwake) << "every top node is in the world before the first wakes";
    EXPECT_FALSE(world.root()->Find("Canvas/Fade")->activeSelf());
    // Top nodes keep their order in the file: Canvas is 0, Later is 1.
    EXPECT_EQ(world.root()->Find("Later")->siblingIndex(), 1);
}

TEST_F(SceneLoaderTest, MissingOrMalformedSceneAddsNothing) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "scene not found"},
        {"not JSON", "{ nodes", "scene.json"},
        {"no nodes", R"({"roots": []})", "\"nodes\" array"},
        {"nodes not a list", R"({"nodes": {"name": "Canvas"}})", "array of nodes"},
    };
    for (const Case& c : cases) {
        // Clears the file of the previous case, so a case with null text really finds none.
        std::filesystem::remove(dir / "scene.json");
        if (c.text) WriteAll(dir / "scene.json", c.text);
        // A new recorder for each case keeps an earlier case's message from satisfying this one.
        LogRecorder log;
        EXPECT_EQ(LoadScene("scene.json", world, assets), 0u) << c.what;
        // The world is shared by the cases, so a node left behind by one would also fail those
        // after it.
        EXPECT_EQ(world.root()->childCount(), 0u) << c.what;
        EXPECT_TRUE(log.Has(c.logged)) << c.what << "\n" << log.All();
    }
}

TEST_F(SceneLoaderTest, ShippedStartSceneHoldsTheRootCanvas) {
    // The game's own components are not registered here; only the toolkit's part of the scene counts.
    SetLogToStderr(false);
    SetDataFolder(TS_SOURCE_DIR "/content");
    // A lower bound, so the scene may gain top nodes without breaking this test.
    EXPECT_GE(LoadScene("scene.json", world, assets), 1u);
    // Restored before the assertion below, which leaves the test at once on failure.
    SetLogToStderr(true);
    Node* canvas = world.root()->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->size(), Vec2(1080, 1920));
}

}  // namespace
}  // namespace ts
