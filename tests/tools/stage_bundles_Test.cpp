// The shipped stage bundles, read through the game's own loader: a sample of every category has
// the structure the picture pair relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

// Spots are found the way the picture pair finds them: descendants whose name contains "Round".
void CollectSpots(const Node* n, std::vector<const Node*>& out) {
    for (const auto& c : n->children()) {
        if (c->name().find("Round") != std::string::npos) out.push_back(c.get());
        CollectSpots(c.get(), out);
    }
}

TEST(StageBundles, SampleOfEveryCategoryHasPictureContrastAndSpots) {
    SetLogToStderr(false);  // the game's LevelItem is not registered in this test: skipped quietly
    SetDataFolder(TS_DATA_DIR);
    ComponentRegistry registry;
    RegisterToolkitComponents(registry);
    AssetBundles assets(registry);
    struct Case {
        const char* category;
        int number;
        float height;
    };
    const Case cases[] = {{"animal", 1, 570},  {"animal", 50, 570},   {"building", 7, 570}, {"cartoon", 23, 570},
                          {"house", 17, 570},  {"scenery", 42, 570},  {"normal", 1, 440},   {"normal", 93, 440}};
    for (const Case& c : cases) {
        std::string name = std::string(c.category) + "_" + std::to_string(c.number);
        SCOPED_TRACE(name);
        Bundle bundle = assets.Open(name + ".ab");
        ASSERT_TRUE(bundle.isOpen());
        TemplatePtr root = bundle.LoadTemplate(std::to_string(c.number));
        bundle.Close();
        ASSERT_TRUE(root);
        ASSERT_EQ(root->name(), std::to_string(c.number));
        Node* picture = root->Find("Picture");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), Vec2(1000, c.height));
        auto* plain = picture->GetComponent<Image>();
        ASSERT_NE(plain, nullptr);
        ASSERT_TRUE(plain->sprite());
        EXPECT_FALSE(plain->sprite()->placeholder);
        EXPECT_NE(picture->GetComponent<Button>(), nullptr) << "taps beside the spots land on the picture";
        Node* contrast = picture->Find("Contrast");
        ASSERT_NE(contrast, nullptr);
        auto* altered = contrast->GetComponent<Image>();
        ASSERT_TRUE(altered && altered->sprite());
        EXPECT_FALSE(altered->sprite()->placeholder);

        std::vector<const Node*> spots;
        CollectSpots(picture, spots);
        EXPECT_GE(spots.size(), 3u);
        EXPECT_LE(spots.size(), 7u);
        std::set<std::string> names;
        Rect frame = picture->localRect();
        for (const Node* s : spots) {
            EXPECT_TRUE(names.insert(s->name()).second) << "duplicate spot " << s->name();
            EXPECT_NE(s->GetComponent<Button>(), nullptr) << s->name();
            auto* marker = s->GetComponent<Image>();
            ASSERT_NE(marker, nullptr) << s->name();
            EXPECT_EQ(marker->color(), Color::Clear()) << "not found yet";
            EXPECT_GE(s->size().x, 110.f) << s->name();
            EXPECT_GE(s->size().y, 110.f) << s->name();
            Vec2 corners[4];
            s->WorldCorners(corners);
            for (Vec2 p : corners) {
                Vec2 local;
                ASSERT_TRUE(picture->InverseTransformPoint(p, local));
                EXPECT_TRUE(frame.Contains(local)) << s->name() << " leaves the picture";
            }
        }
    }
    SetLogToStderr(true);
}

}  // namespace
}  // namespace ts
