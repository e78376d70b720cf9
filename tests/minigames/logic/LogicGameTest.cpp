// The logic game on the shipped screen: the two answers against the match rule, taps ignored while
// an answer shows, the cards coming back after the fade, and a deck whose colours stay apart for
// players with red-green colour blindness.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "minigames/logic/MiniGame_LogicGame.h"
#include "tests/minigames/MiniGameFixture.h"

namespace ts::testing {
namespace {

using MiniGame::LogicImageInfo;
using MiniGame::MiniGame_LogicGame;

// Drives the logic game through real taps and checks the outcome on the game's own public fields.
// Each test opens the game from the hub, and the scoring and fade tests overwrite the two dealt
// records before tapping, so the result does not depend on the deal. The colour test taps nothing:
// it collects the deck's distinct colours, simulates how each is seen, and requires a minimum
// CIEDE2000 distance between every pair. Its helpers form a chain from sRGB through linear light
// and the simulation matrix to Lab.
class LogicGameTest : public MiniGameTest {
protected:
    MiniGame_LogicGame* Open() {
        if (!OpenHub()) return nullptr;
        auto* g = OpenGame<MiniGame_LogicGame>("LogicGame");
        game().Advance(0.4f);
        return g;
    }
};

TEST_F(LogicGameTest, EachAnswerScoresExactlyWhenItTellsTheTruthAboutTheTwoCards) {
    auto* g = Open();
    ASSERT_TRUE(g);
    // Records 0 and 1 lend their sprites below, so a deck that is too short has to stop the test
    // here instead of being indexed past its end.
    ASSERT_GE(g->_logicImageInfos.size(), 3u);
    const SpritePtr star = g->_logicImageInfos[0].sprite, heart = g->_logicImageInfos[1].sprite;
    // The left card of every round. The record built by `with` differs from it in count, colour,
    // description and sprite, so each case can make one property equal and show that this alone is
    // enough for a match.
    const LogicImageInfo base{1, {1, 0.5f, 0.2f, 1}, "star", star};
    auto with = [&](auto change) {
        LogicImageInfo other{2, {0.2f, 0.4f, 0.9f, 1}, "heart", heart};
        change(other);
        return other;
    };
    struct Case {
        const char* what;
        LogicImageInfo right;
        bool match;
    };
    const std::vector<Case> cases = {
        {"nothing shared", with([](LogicImageInfo&) {}), false},
        {"the same count", with([](LogicImageInfo& o) { o.count = 1; }), true},
        {"the same colour", with([](LogicImageInfo& o) {
             o.color = {1, 0.5f, 0.2f, 1};
         }),
         true},
        {"a colour a hair apart", with([](LogicImageInfo& o) {
             // The green parts differ by about 0.000001, which a float near 0.5 can still hold, so
             // an exact comparison would call these colours different.
             o.color = {1, 0.500001f, 0.2f, 1};
         }),
         true},
        {"another alpha", with([](LogicImageInfo& o) {
             // Red, green and blue are equal here and only alpha differs, yet the expected answer
             // is no match, so alpha counts as part of the colour.
             o.color = {1, 0.5f, 0.2f, 0.5f};
         }),
         false},
        {"the same description", with([](LogicImageInfo& o) { o.desc = "star"; }), true},
        {"the same picture", with([&](LogicImageInfo& o) { o.sprite = star; }), true},
        {"the same record", base, true},
    };
    for (const Case& c : cases) {
        for (bool saySame : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (saySame ? ", answered \"shared\"" : ", answered \"none\""));
            // The records are replaced after the previous round has dealt its cards and before the
            // tap, which judges whatever these two fields hold.
            g->_leftInfo = base;
            g->_rightInfo = c.right;
            // Score and vibrations add up over all sixteen rounds, so each round is measured as a
            // difference.
            const int score = g->_score, vibrations = host.vibrations;
            game().Tap(g->node()->Find(saySame ? "Same" : "None"));
            // An answer is right when it agrees with the table: "None" on the case with another
            // alpha is false against false, which gives 5 points and no vibration.
            const bool right = saySame == c.match;
            EXPECT_EQ(g->_score - score, right ? 5 : 0);
            EXPECT_EQ(host.vibrations - vibrations, right ? 0 : 2);  // once per card
            // Waits out the fade, since a tap made while the answer still shows would be ignored
            // and the next round would score nothing.
            game().Advance(0.7f);
        }
    }
}

TEST_F(LogicGameTest, TapsDuringTheFadeAreIgnoredAndTheCardsComeBack) {
    auto* g = Open();
    ASSERT_TRUE(g);
    // The picture sits inside the card, so the card's background is the Image on the parent node.
    // Its colour is kept to compare after the fade.
    Image* leftCard = g->_leftImage->node()->parent()->GetComponent<Image>();
    const Color background = leftCard->color();
    g->_leftInfo = g->_logicImageInfos[0];
    g->_rightInfo = g->_logicImageInfos[0];
    game().Tap(g->node()->Find("Same"));
    // No time passes between these taps. A score of 10, or any extra sound, would mean that a
    // later tap had been judged too.
    game().Tap(g->node()->Find("Same"));
    game().Tap(g->node()->Find("None"));
    EXPECT_EQ(g->_score, 5);
    EXPECT_EQ(OneShots("Right"), 2);  // one per card, once
    game().Advance(0.3f);
    EXPECT_LT(leftCard->color().a, 1.f);
    EXPECT_LT(g->_rightImage->color().a, 1.f);
    // Brings the total to 0.65 s, by which time the settlement must be over and the game open to
    // taps again.
    game().Advance(0.35f);
    EXPECT_FALSE(g->_isSettlement);
    EXPECT_EQ(leftCard->color().a, background.a);
    EXPECT_EQ(leftCard->color().r, background.r);
    EXPECT_EQ(g->_rightImage->node()->parent()->GetComponent<Image>()->color().a, background.a);
    // The expected alpha comes from the record now on the card, because a deck colour need not be
    // fully opaque.
    EXPECT_EQ(g->_leftImage->color().a, g->_leftInfo.color.a);
    EXPECT_EQ(g->_rightImage->sprite(), g->_rightInfo.sprite);
}

// Colour distance as seen with protanopia and deuteranopia: the sRGB colours are simulated with
// the full-severity matrices of Machado, Oliveira and Fernandes (2009) in linear light and
// compared with CIEDE2000.
struct Lab {
    double L, a, b;
};

// Undoes the sRGB transfer curve for a channel from 0 to 1: 0.5 becomes about 0.214. The
// simulation matrices and the XYZ conversion both need linear values.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Takes linear RGB, goes through XYZ and divides by the D65 white point, so white (1, 1, 1) comes
// out near L 100 with a and b near 0.
Lab ToLab(const double rgb[3]) {
    const double X = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    const double Y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double Z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The order matters: linearise, apply the matrix, then convert. A row can leave the displayable
// range, as pure green under protanopia gives 1.052583 for red, so each channel is clamped before
// Lab.
Lab Simulated(const Color& c, const double m[3][3]) {
    const double lin[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double out[3];
    for (int r = 0; r < 3; ++r)
        out[r] = std::clamp(m[r][0] * lin[0] + m[r][1] * lin[1] + m[r][2] * lin[2], 0.0, 1.0);
    return ToLab(out);
}

double Ciede2000(const Lab& x, const Lab& y) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double r) { return r * 180 / kPi; };
    auto rad = [](double d) { return d * kPi / 180; };
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b), cb = (c1 + c2) / 2;
    // Stretches the a axis for greyish colours: the factor 1 + g is 1.5 at zero chroma and falls
    // towards 1 as chroma grows.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cb, 7) / (std::pow(cb, 7) + std::pow(25, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
    // Hue in degrees from 0 up to 360, so an atan2 result of -90 becomes 270. A pure grey has no
    // hue and is given 0.
    auto hue = [&](double b, double a) {
        return a == 0 && b == 0 ? 0.0 : std::fmod(deg(std::atan2(b, a)) + 360, 360);
    };
    const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
    // Takes the shorter way round the hue circle: from 350 to 10 the plain difference is -340,
    // which becomes 20.
    double dh = h2 - h1;
    if (c1p * c2p == 0)
        dh = 0;
    else if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    const double dL = y.L - x.L, dC = c2p - c1p, dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    const double lb = (x.L + y.L) / 2, cbp = (c1p + c2p) / 2;
    // If either colour is grey its hue is 0, so the plain sum is already the other colour's hue.
    // Otherwise the mean is taken across the shorter arc: 350 and 10 give 0, not 180.
    double hb = h1 + h2;
    if (c1p * c2p != 0)
        hb = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
    const double t = 1 - 0.17 * std::cos(rad(hb - 30)) + 0.24 * std::cos(rad(2 * hb)) +
                     0.32 * std::cos(rad(3 * hb + 6)) - 0.20 * std::cos(rad(4 * hb - 63));
    // The rotation term matters around blue: the angle peaks at 30 degrees for hue 275 and is down
    // to about 11 at hue 300.
    const double dTheta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cbp, 7) / (std::pow(cbp, 7) + std::pow(25, 7)));
    const double sl = 1 + 0.015 * std::pow(lb - 50, 2) / std::sqrt(20 + std::pow(lb - 50, 2));
    const double sc = 1 + 0.045 * cbp, sh = 1 + 0.015 * cbp * t, rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

TEST_F(LogicGameTest, DeckColoursStayApartUnderProtanopiaAndDeuteranopia) {
    auto* g = Open();
    ASSERT_TRUE(g);
    std::vector<Color> colours;
    for (const LogicImageInfo& info : g->_logicImageInfos) {
        bool known = false;
        // Cards share colours, and a repeated colour would give a distance of 0 and fail the test.
        // Alpha is left out because the simulation reads only red, green and blue.
        for (const Color& c : colours)
            known = known || (c.r == info.color.r && c.g == info.color.g && c.b == info.color.b);
        if (!known) colours.push_back(info.color);
    }
    // With fewer than two colours there would be no pair to compare, and the starting value of 1e9
    // would pass the check below.
    ASSERT_GE(colours.size(), 2u);
    // The identity matrix sends normal vision through the same steps as the two simulated ones.
    const double kNormal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double kProtanopia[3][3] = {
        {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
    const double kDeuteranopia[3][3] = {
        {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    struct Vision {
        const char* name;
        const double (*m)[3];
    };
    for (const Vision& v : {Vision{"normal", kNormal}, Vision{"protanopia", kProtanopia},
                            Vision{"deuteranopia", kDeuteranopia}}) {
        double smallest = 1e9;
        for (size_t i = 0; i < colours.size(); ++i)
            for (size_t j = i + 1; j < colours.size(); ++j)
                smallest =
                    std::min(smallest, Ciede2000(Simulated(colours[i], v.m), Simulated(colours[j], v.m)));
        // Printed before the check, so the margin can be read in passing runs as well.
        std::printf("logic deck, %s: smallest colour distance (CIEDE2000) %.1f\n", v.name, smallest);
        // 15 and more reads as clearly another colour at a glance.
        EXPECT_GE(smallest, 15.0) << v.name;
    }
}

}  // namespace
}  // namespace ts::testing
