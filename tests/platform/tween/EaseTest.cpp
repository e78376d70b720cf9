// Easing curves: exact ends for every curve, the shape of each family at known points, names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/tween/Ease.h"

namespace ts {
namespace {

// Samples Evaluate for the easing curves and checks ParseEase against EaseName. Loops over
// kEaseCount cast the index to Ease, so they rely on the values running from 0 without gaps. The
// ends are compared exactly, while inner points get a tolerance.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0), 0.f);
        EXPECT_EQ(Evaluate(e, 1), 1.f);
        // Outside [0, 1] the curve is clamped to its ends.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(e, 7), 1.f);
        // Close to the ends the curve is close to them too: no jump at either end.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.f, 0.01f);
        // The tolerance leaves room for steep ends: InCirc here is about 1 - sqrt(0.000002) =
        // 0.9986.
        EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1.f, 0.01f);
    }
}

TEST(EaseTest, KnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked points: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, InExpo at 0.5 is 2^-5 =
    // 0.03125, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1 - 0.03125f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - 0.70710678f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.f},  // the first bounce touches the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershootOthersStayInRange) {
    for (Ease e : {Ease::OutBack, Ease::OutElastic}) {
        // Starting at 0 is harmless, because only a sample above 1.01 can pass.
        float peak = 0;
        for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(e, i / 100.f));
        EXPECT_GT(peak, 1.01f) << EaseName(e);
    }
    for (Ease e : {Ease::InBack, Ease::InElastic}) {
        float low = 0;
        for (int i = 0; i <= 100; ++i) low = std::min(low, Evaluate(e, i / 100.f));
        EXPECT_LT(low, -0.01f) << EaseName(e);
    }
    // OutBounce belongs here: it touches 1 several times but turns back without crossing it.
    for (Ease e : {Ease::OutQuad, Ease::InOutSine, Ease::OutBounce, Ease::InOutExpo, Ease::InOutCirc}) {
        for (int i = 0; i <= 100; ++i) {
            const float v = Evaluate(e, i / 100.f);
            EXPECT_GE(v, 0.f) << EaseName(e);
            EXPECT_LE(v, 1.f) << EaseName(e);
        }
    }
}

TEST(EaseTest, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        // If parsing reported success without writing, every index except Linear's would fail the
        // comparison below.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(static_cast<Ease>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    Ease e = Ease::InBack;
    // Names are case-sensitive, and a failed parse leaves the output as it was.
    EXPECT_FALSE(ParseEase("outquad", e));
    EXPECT_EQ(e, Ease::InBack);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace ts
