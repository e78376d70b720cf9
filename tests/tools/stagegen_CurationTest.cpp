// The generator's fairness rules beyond the pixel check: each rule catches a small constructed stage
// that breaks it and lets the fair version through; the similarity gate and the daily plan over the
// real content.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/stagegen/Curation.h"
#include "tools/stagegen/Painter.h"
#include "tools/stagegen/Scene.h"
#include "tools/stagegen/Stage.h"

namespace ts::stagegen {
namespace {

// A disc (variant 0), the same disc a hair larger (1, a look-alike) and a square (2); a pennant
// that points one way.
void DrawTestDisc(Painter& p, const Item& it) {
    // Shapes are drawn upward from the item's origin, with negative y above it. For a width of 90
    // the disc has radius 45 and its centre at -45, so it rests on the origin. Variant 1 keeps
    // that centre but has radius 46, which changes the outline by one unit all round.
    const double r = it.w / 2;
    if (it.variant == 2)
        p.Shape(Rect(-r, -it.h, it.w, it.h), it.c[0]);
    else
        p.Shape(Circle(0, -r, it.variant == 1 ? r + 1 : r), it.c[0]);
}

void DrawTestPennant(Painter& p, const Item& it) {
    // At 90 by 90 the corners are (-45, -90), (45, -54) and (-45, 0): a straight left edge and a
    // tip on the right, so flipping it visibly changes the outline.
    p.Shape(Poly({{-it.w / 2, -it.h}, {it.w / 2, -it.h * 0.6}, {-it.w / 2, 0}}), it.c[0]);
}

// Shared ground for the tests: registers the object kinds and offers a plain scene, a standard
// object to put in it, and a way to judge one edit. The scenes are built anew for each case, so
// cases do not affect one another.
class StagegenCuration : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllKinds();
        // The suite can be set up more than once in a process, for instance when gtest repeats the
        // tests; the flag keeps the two test kinds from being added again.
        static bool added = false;
        if (!added) {
            AddKind({.name = "test_disc", .draw = DrawTestDisc, .variants = 3});
            // Marked as mirrorable, unlike the disc.
            AddKind({.name = "test_pennant", .draw = DrawTestPennant, .mirror = true});
            added = true;
        }
    }

    static Scene Backdrop() {
        Scene s;
        s.width = 400;
        s.height = 240;
        s.backdrop = [](Painter& p) {
            // The same colour as the sky constant in the test of faint, tiny and hidden edits:
            // 0.75, 0.87 and 0.95 of 255 round to BF, DE and F2. Change both together, or the case
            // of a nearly sky-coloured disc loses its meaning.
            cairo_set_source_rgb(p.cr, 0.75, 0.87, 0.95);
            cairo_paint(p.cr);
        };
        return s;
    }

    static Item Object(const std::string& kind, double x, const Color& c) {
        Item it;
        // Looks the kind up by name, so the kinds must have been registered first.
        it.kind = KindId(kind);
        it.x = x;
        it.y = 170;
        // With its foot at y 170 and a height of 90, the object spans 80 to 170 and stays well
        // inside the 240 high picture.
        it.w = it.h = 90;
        it.c[0] = c;
        return it;
    }

    // Renders the scene and its edited copy in full and judges the edit.
    static std::string Judge(const Scene& scene, const Diff& d) {
        SurfacePtr plain = NewSurface(scene.width, scene.height);
        Render(scene, plain.get());
        // The edit goes into a copy, because the judge also takes the scene as it was before the
        // edit. An empty string from the judge means the edit is fair; otherwise the string gives
        // the reason.
        Scene edited = scene;
        Apply(edited, d);
        SurfacePtr window = NewSurface(scene.width, scene.height);
        Render(edited, window.get());
        return JudgeEdit(scene, d, plain.get(), window.get(), 0, 0);
    }
};

const Color kRed = Hex(0xE8553F);

TEST_F(StagegenCuration, EachEditRuleCatchesItsUnfairEditAndPassesTheFairOne) {
    struct Case {
        const char* name;
        const char* kind;
        // Receives a diff whose result still equals the object, and changes only what the case is
        // about.
        std::function<void(Diff&)> edit;
        bool fair;
    };
    const Case cases[] = {
        {"new shape with the same outline and colour", "test_disc",
         [](Diff& d) {
             d.kind = DiffKind::Shape;
             d.after.variant = 1;
         },
         false},
        {"new shape with a new outline", "test_disc",
         [](Diff& d) {
             d.kind = DiffKind::Shape;
             d.after.variant = 2;
         },
         true},
        {"mirrored symmetric object (only its light flips)", "test_disc",
         [](Diff& d) {
             d.kind = DiffKind::Mirror;
             d.after.flip = true;
         },
         false},
        {"mirrored object that points one way", "test_pennant",
         [](Diff& d) {
             d.kind = DiffKind::Mirror;
             d.after.flip = true;
         },
         true},
        {"colour change too faint on the pixels", "test_disc",
         [](Diff& d) {
             d.kind = DiffKind::Colour;
             d.after.c[0] = Hex(0xF06A48);  // about 8 in Lab from the red
         },
         false},
        {"colour change a player sees", "test_disc",
         [](Diff& d) {
             d.kind = DiffKind::Colour;
             d.after.c[0] = Hex(0x3F7FE8);
         },
         true},
    };
    for (const Case& c : cases) {
        Scene scene = Backdrop();
        scene.items.push_back(Object(c.kind, 200, kRed));
        // Starts as an edit that alters nothing: item 0 is copied as its own result. The case then
        // sets the kind and one property, so a verdict can be traced to that property.
        Diff d{DiffKind::Colour, 0, scene.items[0]};
        c.edit(d);
        const std::string why = Judge(scene, d);
        // Fails in both directions, when an unfair edit gets through and when a fair one is
        // refused.
        EXPECT_EQ(why.empty(), c.fair) << c.name << ": " << why;
    }
}

// Every kind of edit must be seen: enough contrast, enough pixels, and not behind something.
// Each story kind is offered for the object whose part it changes and changes that part only (whether
// a player sees it is for the edit rules above, as for every edit).
TEST_F(StagegenCuration, StoryEditsChangeTheirObjectsOwnPart) {
    struct Case {
        const char* kind;
        DiffKind story;
        // Compares the object before and after. The detail checks use XOR so that exactly one bit
        // may differ: going from 4 to 5 gives 1 and passes for the lamp, while 4 to 1 gives 5 and
        // fails.
        std::function<bool(const Item&, const Item&)> changedPart;
    };
    const Case cases[] = {
        {"floorlamp", DiffKind::Light,
         [](const Item& a, const Item& b) { return (a.detail ^ b.detail) == 1; }},
        {"window", DiffKind::Curtains,
         [](const Item& a, const Item& b) { return (a.detail ^ b.detail) == 4; }},
        {"books", DiffKind::Count, [](const Item& a, const Item& b) { return a.variant != b.variant; }},
        {"shop", DiffKind::Sign, [](const Item& a, const Item& b) { return a.variant != b.variant; }},
        {"fox", DiffKind::Look, [](const Item& a, const Item& b) { return a.flip != b.flip; }},
    };
    for (const Case& c : cases) {
        Scene scene = Backdrop();
        scene.theme = "test";
        scene.items.push_back(Object(c.kind, 200, Hex(0x3F7FE8)));
        std::optional<Diff> story;
        // A proposal may be absent or of another kind, so up to 199 seeds are tried until the
        // wanted story turns up. The seeds are fixed, which makes the search repeatable.
        for (uint64_t seed = 1; seed < 200 && !story; ++seed) {
            Rng rng(seed);
            auto d = ProposeDiff(scene, 0, scene.palette, rng);
            if (d && d->kind == c.story) story = d;
        }
        // Stops before the empty optional would be read below.
        ASSERT_TRUE(story.has_value()) << c.kind << " is never offered its story";
        const Item& before = scene.items[0];
        Item after = story->after;
        EXPECT_TRUE(c.changedPart(before, after)) << c.kind;
        // Put the part back: nothing else may have changed.
        after.detail = before.detail;
        after.variant = before.variant;
        after.flip = before.flip;
        // Compares the whole colour array, not just the first colour, so a story that also
        // recoloured a secondary part would fail.
        EXPECT_EQ(std::memcmp(&after.c, &before.c, sizeof before.c), 0) << c.kind;
        EXPECT_TRUE(after.x == before.x && after.w == before.w && after.h == before.h &&
                    after.kind == before.kind)
            << c.kind;
    }
}

TEST_F(StagegenCuration, EditsAreRefusedWhenFaintTinyOrHidden) {
    const Color sky = Hex(0xBFDEF2);  // the backdrop
    struct Case {
        const char* name;
        std::function<void(Scene&)> build;  // item 0 is the edited disc
        // Whether the judge should accept removing the disc from this scene.
        bool fair;
    };
    const Case cases[] = {
        {"a red disc removed from the sky", [](Scene&) {}, true},
        {"a disc of nearly the sky's colour removed",
         [&](Scene& s) { s.items[0].c[0] = Mix(sky, Hex(0xB0D0F0), 0.5); }, false},
        {"a disc too small to notice removed", [](Scene& s) { s.items[0].w = s.items[0].h = 6; }, false},
        {"a disc hidden behind a square drawn in front of it",
         [](Scene& s) {
             // The disc spans x 155 to 245 and y 80 to 170; the square covers x 160 to 260 and y
             // 75 to 175. Only a sliver at the disc's left edge stays visible.
             Item front = s.items[0];
             front.kind = KindId("test_disc");
             front.variant = 2;
             front.x += 10;
             front.w = front.h = 100;
             front.y += 5;
             front.c[0] = Hex(0x4FA04A);
             // Added after the disc, so it is painted over it; item 0 remains the edited one.
             s.items.push_back(front);
         },
         false},
        {"a disc half out of the picture", [](Scene& s) { s.items[0].x = s.width - 10; }, false},
    };
    for (const Case& c : cases) {
        Scene scene = Backdrop();
        scene.items.push_back(Object("test_disc", 200, kRed));
        // The scene is altered before the diff is made, because the diff copies item 0 as it
        // stands then.
        c.build(scene);
        Diff d{DiffKind::Remove, 0, scene.items[0]};
        // Removal is expressed by hiding the object, so the item stays in the list and the indices
        // keep their meaning.
        d.after.hidden = true;
        const std::string why = Judge(scene, d);
        EXPECT_EQ(why.empty(), c.fair) << c.name << ": " << why;
    }
}

TEST_F(StagegenCuration, AtMostTwoEditsOnObjectsOfOneKind) {
    Scene scene = Backdrop();
    // At 90 wide the discs span 25 to 115, 155 to 245 and 285 to 375, so they do not overlap.
    for (double x : {70.0, 200.0, 330.0}) scene.items.push_back(Object("test_disc", x, kRed));
    // Becomes item 3, the only object of a different kind.
    scene.items.push_back(Object("test_pennant", 200, kRed));
    // Builds the same colour edit for any item, so the two sets below differ only in which objects
    // they touch.
    auto recolour = [&](size_t i) {
        Diff d{DiffKind::Colour, i, scene.items[i]};
        d.after.c[0] = Hex(0x3F7FE8);
        return d;
    };
    // Two discs and a pennant pass, while three discs fail. Both sets hold three edits, so the
    // number of edits cannot be what decides.
    EXPECT_EQ(JudgeEditSet(scene, {recolour(0), recolour(1), recolour(3)}), "");
    EXPECT_NE(JudgeEditSet(scene, {recolour(0), recolour(1), recolour(2)}), "");
}

TEST_F(StagegenCuration, FingerprintsTellNearRepeatsFromOtherPictures) {
    Scene a = Backdrop();
    a.items.push_back(Object("test_disc", 120, kRed));
    Scene nearRepeat = a;
    // A shift of 6 in a picture 400 wide, with everything else the same.
    nearRepeat.items[0].x += 6;
    Scene other = Backdrop();
    // Backdrop, object kind, position and colour all differ here, so this pair should clear the
    // floor.
    other.backdrop = [](Painter& p) {
        cairo_set_source_rgb(p.cr, 0.3, 0.55, 0.25);
        cairo_paint(p.cr);
    };
    other.items.push_back(Object("test_pennant", 300, Hex(0xF2D04A)));
    EXPECT_EQ(Distance(SceneFingerprint(a), SceneFingerprint(a)), 0);
    EXPECT_LT(Distance(SceneFingerprint(a), SceneFingerprint(nearRepeat)), kSimilarityFloor);
    EXPECT_GE(Distance(SceneFingerprint(a), SceneFingerprint(other)), kSimilarityFloor);
}

// The gate over the shipped compositions: no two stages of a category closer than the floor.
TEST_F(StagegenCuration, NoTwoStagesOfACategoryAreNearRepeats) {
    for (const char* category : {"animal", "building", "cartoon", "house", "scenery", "normal"}) {
        const CategoryPlan& plan = PlanFor(category);
        // Without this, a plan short of fingerprints would pass simply by comparing fewer pairs.
        ASSERT_EQ(static_cast<int>(plan.fingerprints.size()), StageCount(category)) << category;
        // Takes each pair once and never compares a stage with itself: 50 stages give 50 * 49 / 2
        // = 1225 comparisons. The message adds 1 because stages are numbered from 1.
        for (size_t i = 0; i < plan.fingerprints.size(); ++i)
            for (size_t j = i + 1; j < plan.fingerprints.size(); ++j)
                EXPECT_GE(Distance(plan.fingerprints[i], plan.fingerprints[j]), kSimilarityFloor)
                    << category << "_" << i + 1 << " and " << category << "_" << j + 1;
    }
}

TEST_F(StagegenCuration, DailyPlanGivesEveryDayThreeCategoriesAndTwelveToFifteenDifferences) {
    const std::vector<DailySlot>& plan = TheDailyPlan();
    // The cases below index the plan directly, so a wrong size must end the test here.
    ASSERT_EQ(plan.size(), static_cast<size_t>(kDailyStages));
    EXPECT_EQ(CheckDailyPlan(plan), "");

    struct Case {
        const char* name;
        std::function<void(std::vector<DailySlot>&)> spoil;
    };
    // Day d plays stages d, 2d and 3d, and stage n sits at index n - 1. Day 5 is thus at 4, 9 and
    // 14, where 6 each make 18, over the limit of 15. Day 31 is at 30, 61 and 92, where 3 each
    // make 9, under the minimum of 12. Cutting the plan to 90 takes away stage 93, the third of
    // day 31.
    const Case broken[] = {
        {"day 4 repeats a category",
         [](std::vector<DailySlot>& p) { p[7].theme = p[3].theme; }},  // stages 4 and 8
        {"day 5 holds too many",
         [](std::vector<DailySlot>& p) { p[4].differences = p[9].differences = p[14].differences = 6; }},
        {"day 31 holds too few",
         [](std::vector<DailySlot>& p) { p[30].differences = p[61].differences = p[92].differences = 3; }},
        {"stages missing", [](std::vector<DailySlot>& p) { p.resize(90); }},
    };
    for (const Case& c : broken) {
        // A fresh copy for each case, so that the faults do not add up.
        std::vector<DailySlot> spoilt = plan;
        c.spoil(spoilt);
        EXPECT_NE(CheckDailyPlan(spoilt), "") << c.name;
    }
}

// Each day's stages d, 2d and 3d rise in difficulty; a day that does not is named.
TEST_F(StagegenCuration, DailyDifficultyRisesWithinEveryDay) {
    std::vector<double> rising(kDailyStages);
    // Grows with the stage number, from 0.3 for stage 1 to 0.76 for stage 93, so d, 2d and 3d rise
    // on every day.
    for (size_t i = 0; i < rising.size(); ++i) rising[i] = 0.3 + 0.005 * static_cast<double>(i);
    EXPECT_EQ(CheckDailyDifficulty(rising), "");
    struct Case {
        const char* name;
        std::function<void(std::vector<double>&)> spoil;
        // The trailing space is part of the search: without it a shorter number would also match a
        // longer one, as "day 1" matches "day 10".
        const char* day;
    };
    // Stage 14 drops to stage 7's 0.33, a tie, which must be refused as well. Stage 30 gets 0.385,
    // just below stage 20's 0.395. With 60 stages left, day 20 still has its third, and day 21,
    // which needs stage 63, is the first that does not.
    const Case broken[] = {
        {"day 7's second as easy as its first", [](std::vector<double>& d) { d[13] = d[6]; }, "day 7 "},
        {"day 10's third easier than its second", [](std::vector<double>& d) { d[29] = d[19] - 0.01; },
         "day 10 "},
        {"stages missing", [](std::vector<double>& d) { d.resize(60); }, "day 21 "},
    };
    for (const Case& c : broken) {
        std::vector<double> d = rising;
        c.spoil(d);
        EXPECT_NE(CheckDailyDifficulty(d).find(c.day), std::string::npos)
            << c.name << ": " << CheckDailyDifficulty(d);
    }
    // The levels solved over the chained days: each day's three rise, and a number in no day has none.
    const std::vector<int>& levels = TheDailyLevels();
    ASSERT_EQ(levels.size(), static_cast<size_t>(kDailyStages));
    // The last day reads indices 30, 61 and 92, which the size check above has to cover.
    for (int day = 1; day <= kDays; ++day) {
        const int first = levels[static_cast<size_t>(day - 1)],
                  second = levels[static_cast<size_t>(2 * day - 1)],
                  third = levels[static_cast<size_t>(3 * day - 1)];
        EXPECT_TRUE(0 <= first && first < second && second < third && third < kDailyLevels)
            << "day " << day << ": levels " << first << ", " << second << ", " << third;
    }
    // These are neither at most 31, nor an even number up to 62, nor a multiple of 3, so no day
    // uses them.
    for (int number : {64, 65, 92}) EXPECT_EQ(levels[static_cast<size_t>(number - 1)], -1) << number;
    // The chain 1, 2, 3, 6, 9, 18, 27, 54, 81 takes every level.
    EXPECT_EQ(levels[0], 0);
    // Days 1, 3, 9 and 27 share their end stages: 1, 2, 3, then 3, 6, 9, then 9, 18, 27, then 27,
    // 54, 81. That forces nine strictly rising levels, so the first must be the lowest and the
    // last the highest.
    EXPECT_EQ(levels[80], kDailyLevels - 1);
    // Bands of rising levels follow one another without a gap, so any difficulty has one level.
    EXPECT_TRUE(BandOfLevel(0).Holds(0.0));
    // Together with the check of level 0 this pins both ends of the difficulty scale, 0 and 1,
    // inside the bands.
    EXPECT_TRUE(BandOfLevel(kDailyLevels - 1).Holds(1.0));
    for (int level = 0; level + 1 < kDailyLevels; ++level) {
        EXPECT_LT(BandOfLevel(level).low, BandOfLevel(level).high) << level;
        // The upper edge of one band is the lower edge of the next; a gap would leave some
        // difficulties without a level.
        EXPECT_DOUBLE_EQ(BandOfLevel(level).high, BandOfLevel(level + 1).low) << level;
    }
    // Stage 64 belongs to no day, so its band is not narrowed and accepts both extremes.
    EXPECT_TRUE(DailyBand(64).Holds(0.0) && DailyBand(64).Holds(1.0));
    // A difference is harder the smaller, fainter and more crowded it is.
    EXPECT_LT(Hardness(0.01, 50, 1), Hardness(0.003, 50, 1));
    // Each comparison changes one argument against the same baseline, so a wrong direction in one
    // factor cannot be hidden by another.
    EXPECT_LT(Hardness(0.01, 50, 1), Hardness(0.01, 22, 1));
    EXPECT_LT(Hardness(0.01, 50, 1), Hardness(0.01, 50, 5));
}

}  // namespace
}  // namespace ts::stagegen
