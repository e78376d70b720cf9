// The shipped stage bundles, read through the game's own loader: every stage has the structure the
// picture pair relies on, and its pictures are shown in their own aspect.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/log/Log.h"
#include "platform/scene/Sprite.h"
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

// How the stage screens show a stage's frame on a phone: the frame's rectangle times these scales
// is the size a player sees.
struct Mode {
    const char* category;
    int count;
    Vec2 frame;  // the frame's rectangle in the template
    Vec2 scale;  // the stage screen's scale of the frame
};
constexpr Mode kModes[] = {
    {"animal", 50, {1000, 570}, {1.035f, 1.035f}},  {"building", 50, {1000, 570}, {1.035f, 1.035f}},
    {"cartoon", 50, {1000, 570}, {1.035f, 1.035f}}, {"house", 50, {1000, 570}, {1.035f, 1.035f}},
    {"scenery", 50, {1000, 570}, {1.035f, 1.035f}}, {"normal", 93, {1000, 440}, {1.04f, 1.1f}},
};

// The shown frame and a picture agree in aspect to within a pixel over the width.
void ExpectSameAspect(Vec2 shown, const Sprite& picture, const std::string& what) {
    const double frameAspect = static_cast<double>(shown.x) / shown.y;
    const double pictureAspect = static_cast<double>(picture.width) / picture.height;
    EXPECT_NEAR(pictureAspect / frameAspect, 1.0, 1.0 / shown.x)
        << what << ": a " << picture.width << "x" << picture.height << " picture in a " << shown.x << "x"
        << shown.y << " frame";
}

TEST(StageBundles, EveryStageHasPictureContrastAndSpotsAndIsShownInItsOwnAspect) {
    SetLogToStderr(false);  // the game's LevelItem is not registered in this test: skipped quietly
    SetDataFolder(TS_DATA_DIR);
    ComponentRegistry registry;
    RegisterToolkitComponents(registry);
    AssetBundles assets(registry);
    for (const Mode& mode : kModes) {
        for (int number = 1; number <= mode.count; ++number) {
            const std::string name = std::string(mode.category) + "_" + std::to_string(number);
            SCOPED_TRACE(name);
            Bundle bundle = assets.Open(name + ".ab");
            ASSERT_TRUE(bundle.isOpen());
            TemplatePtr root = bundle.LoadTemplate(std::to_string(number));
            bundle.Close();
            ASSERT_TRUE(root);
            ASSERT_EQ(root->name(), std::to_string(number));
            EXPECT_EQ(root->size(), mode.frame);
            Node* picture = root->Find("Picture");
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->size(), mode.frame);
            auto* plain = picture->GetComponent<Image>();
            ASSERT_NE(plain, nullptr);
            ASSERT_TRUE(plain->sprite());
            EXPECT_FALSE(plain->sprite()->placeholder);
            EXPECT_NE(picture->GetComponent<Button>(), nullptr)
                << "taps beside the spots land on the picture";
            Node* contrast = picture->Find("Contrast");
            ASSERT_NE(contrast, nullptr);
            auto* altered = contrast->GetComponent<Image>();
            ASSERT_TRUE(altered && altered->sprite());
            EXPECT_FALSE(altered->sprite()->placeholder);
            const Vec2 shown{mode.frame.x * mode.scale.x, mode.frame.y * mode.scale.y};
            ExpectSameAspect(shown, *plain->sprite(), "plain");
            ExpectSameAspect(shown, *altered->sprite(), "contrast");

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
                // The ring is drawn at the spot's shown size, so the frame's scale does not stretch it.
                ASSERT_TRUE(marker->sprite()) << s->name();
                ExpectSameAspect({s->size().x * mode.scale.x, s->size().y * mode.scale.y}, *marker->sprite(),
                                 s->name());
                Vec2 corners[4];
                s->WorldCorners(corners);
                for (Vec2 p : corners) {
                    Vec2 local;
                    ASSERT_TRUE(picture->InverseTransformPoint(p, local));
                    EXPECT_TRUE(frame.Contains(local)) << s->name() << " leaves the picture";
                }
            }
        }
    }
    SetLogToStderr(true);
}

}  // namespace
}  // namespace ts
