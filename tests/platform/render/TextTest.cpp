// Text in the ten languages: font choice per script with every glyph present, Arabic shaped and
// right to left, numbers and Latin inside it left to right, wrapping, alignment, and the texture
// cache that keeps unchanged labels free.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/json/Json.h"

#include "platform/render/TextLayout.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace ts::test {
namespace {

struct Sample {
    const char* language;
    const char* text;
    FontFace face;
};

const Sample kLanguages[] = {
    {"zh-Hans", "找不同：每日挑战开始了", FontFace::CjkSimplified},
    {"zh-Hant", "找不同：每日挑戰開始了", FontFace::CjkTraditional},
    {"ja", "まちがい探し：今日のチャレンジ", FontFace::CjkJapanese},
    {"en", "Spot the differences!", FontFace::Latin},
    {"pt", "Encontre as diferenças — ação!", FontFace::Latin},
    {"es", "¡Encuentra las diferencias, señor!", FontFace::Latin},
    {"ru", "Найдите отличия: ежедневный вызов", FontFace::Latin},
    {"fr", "Trouvez les différences — œuvre", FontFace::Latin},
    {"ar", "ابحث عن الاختلافات", FontFace::Arabic},
    {"de", "Finde die Unterschiede: Größe, Übung", FontFace::Latin},
};

// The first and last rows of a rendered text (white with alpha) that hold any ink.
struct Rows {
    int first = -1, last = -1;
};
Rows InkRows(SDL_Surface* s) {
    Rows rows;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        if (std::any_of(row, row + s->w, [](uint32_t px) { return (px >> 24) > 64; })) {
            if (rows.first < 0) rows.first = y;
            rows.last = y;
        }
    }
    return rows;
}

class TextLayoutTest : public ::testing::Test {
protected:
    FontLibrary fonts{FontFolder()};
    TextLayout layout{fonts};
};

TEST_F(TextLayoutTest, EveryLanguageHasItsFaceAndEveryGlyph) {
    for (const Sample& s : kLanguages) {
        SCOPED_TRACE(s.language);
        ASSERT_TRUE(layout.Layout(s.text, {40, 0, HAlign::Center}));
        EXPECT_EQ(layout.primaryFace(), s.face);
        ASSERT_EQ(layout.lines().size(), 1u);
        // No missing-glyph boxes: each piece's face has every character of the piece.
        std::vector<CodePoint> cps;
        for (const auto& p : layout.lines()[0].pieces) {
            DecodeUtf8(std::string_view(s.text).substr(p.begin, p.end - p.begin), cps);
            for (const CodePoint& cp : cps)
                EXPECT_TRUE(cp.value == ' ' || fonts.Provides(p.face, cp.value))
                    << "U+" << std::hex << static_cast<uint32_t>(cp.value) << " in face "
                    << static_cast<int>(p.face);
        }
        SDL_Surface* surface = layout.Render(s.text, {40, 0, HAlign::Center});
        ASSERT_NE(surface, nullptr);
        EXPECT_GT(surface->w, 100);
        SDL_FreeSurface(surface);
    }
}

// Every text of the shipped language table, as it is drawn, and the data folder's CJK faces (cut
// down to the shipped texts when the data folder is built): no text may show a missing-glyph box,
// and where the whole collection is installed, each cut face has every glyph of the texts the whole
// face has and draws every text it could draw pixel for pixel alike.
TEST_F(TextLayoutTest, ShippedTextsKeepEveryGlyphInTheCutFaces) {
    std::ifstream in(std::string(TS_DATA_DIR) + "/Resources/Configs/Json/language.json");
    ASSERT_TRUE(in) << "no language table in the data folder";
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_array());
    std::vector<std::string> texts;
    std::set<char32_t> characters;
    for (const auto& record : table)
        for (const auto& [column, value] : record.items()) {
            if (column == "key" || !value.is_string()) continue;
            texts.push_back(value.get<std::string>());
            std::vector<CodePoint> cps;
            DecodeUtf8(texts.back(), cps);
            for (const CodePoint& cp : cps) characters.insert(cp.value);
        }
    ASSERT_GT(texts.size(), 500u);

    for (const std::string& text : texts) {
        ASSERT_TRUE(layout.Layout(text, {40, 0, HAlign::Center})) << text;
        std::vector<CodePoint> cps;
        for (const auto& line : layout.lines())
            for (const auto& p : line.pieces) {
                DecodeUtf8(std::string_view(text).substr(p.begin, p.end - p.begin), cps);
                for (const CodePoint& cp : cps)
                    EXPECT_TRUE(cp.value == ' ' || cp.value == '\n' || fonts.Provides(p.face, cp.value))
                        << "U+" << std::hex << static_cast<uint32_t>(cp.value) << " of \"" << text
                        << "\" in face " << std::dec << static_cast<int>(p.face);
            }
    }

    const char* collection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    if (!std::filesystem::exists(collection)) GTEST_SKIP() << "no " << collection << " to compare with";
    const struct {
        FontFace face;
        long wholeIndex;
    } cut[] = {{FontFace::CjkSimplified, 2}, {FontFace::CjkTraditional, 3}, {FontFace::CjkJapanese, 0}};
    constexpr int kSize = 32;
    for (const auto& c : cut) {
        SCOPED_TRACE(FontLibrary::FileOf(c.face).file);
        TTF_Font* whole = TTF_OpenFontIndex(collection, kSize, c.wholeIndex);
        TTF_Font* part = fonts.Get(c.face, kSize);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(part, nullptr);
        TTF_SetFontHinting(whole, TTF_GetFontHinting(part));
        for (char32_t ch : characters)
            EXPECT_TRUE(!TTF_GlyphIsProvided32(whole, ch) || TTF_GlyphIsProvided32(part, ch))
                << "U+" << std::hex << static_cast<uint32_t>(ch);
        for (const std::string& text : texts) {
            // Texts this face could draw whole (the others are drawn in another face).
            std::vector<CodePoint> cps;
            DecodeUtf8(text, cps);
            if (!std::all_of(cps.begin(), cps.end(),
                             [&](const CodePoint& cp) { return TTF_GlyphIsProvided32(whole, cp.value); }))
                continue;
            SDL_Surface* a = TTF_RenderUTF8_Blended(whole, text.c_str(), {255, 255, 255, 255});
            SDL_Surface* b = TTF_RenderUTF8_Blended(part, text.c_str(), {255, 255, 255, 255});
            ASSERT_TRUE(a && b) << text;
            bool same = a->w == b->w && a->h == b->h;
            for (int y = 0; same && y < a->h; ++y)
                same = std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                                   static_cast<uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) == 0;
            EXPECT_TRUE(same) << "\"" << text << "\" draws differently";
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
        }
        TTF_CloseFont(whole);
    }
}

// A label centred in its box shows its letters in the middle of the box: the calendar's weekday
// initials sit in the middle of their line in every script, Arabic ones without a tall letter too,
// and an Arabic word with tall letters stays where its font centres it.
TEST_F(TextLayoutTest, LettersSitInTheMiddleOfTheirLine) {
    const std::pair<const char*, const char*> rows[] = {
        {"en", "S M T W T F S"},
        {"ar", "ح ن ث ر خ ج س"},
        {"ar", "ابدأ اللعب"},
        {"zh-Hans", "日 一 二 三 四 五 六"},
    };
    for (const auto& [language, text] : rows) {
        for (int size : {38, 56}) {
            SDL_Surface* surface = layout.Render(text, {size, 0, HAlign::Center});
            ASSERT_NE(surface, nullptr);
            const Rows ink = InkRows(surface);
            EXPECT_NEAR(ink.first + ink.last + 1, surface->h, 2 * 0.1 * size)
                << language << " at " << size << ": ink rows " << ink.first << ".." << ink.last << " of "
                << surface->h;
            SDL_FreeSurface(surface);
        }
    }
}

// Each size of a face costs an open at start-up: laying labels out opens only the faces they are
// drawn with, at the sizes they are drawn at (no face opened just to compare its metrics, no size
// opened just to probe for a glyph).
TEST(FontLibraryTest, LabelsOpenOnlyTheFacesAndSizesTheyDraw) {
    struct Case {
        const char* text;
        std::vector<int> sizes;
        int opened;
    };
    const Case cases[] = {
        {"Play", {24, 40, 40}, 2},
        {"ابحث عن الاختلافات", {30}, 1},
        {"まちがい探し", {30, 36}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FontLibrary fonts{FontFolder()};
        TextLayout layout{fonts};
        for (int size : c.sizes) {
            SDL_Surface* surface = layout.Render(c.text, {size, 0, HAlign::Center});
            ASSERT_NE(surface, nullptr);
            SDL_FreeSurface(surface);
        }
        EXPECT_EQ(fonts.openFonts(), c.opened);
    }
}

// Where the glyphs of `part` sit inside `whole` (both white with alpha): the x with the least difference.
int BestMatch(SDL_Surface* whole, SDL_Surface* part) {
    auto alpha = [](SDL_Surface* s, int x, int y) {
        return static_cast<int>(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                   y * s->pitch + x * 4) >>
                                24);
    };
    int best = -1;
    long bestDiff = -1;
    for (int at = 0; at + part->w <= whole->w; ++at) {
        long diff = 0;
        for (int y = 0; y < std::min(whole->h, part->h); ++y)
            for (int x = 0; x < part->w; ++x) diff += std::abs(alpha(whole, at + x, y) - alpha(part, x, y));
        if (bestDiff < 0 || diff < bestDiff) {
            bestDiff = diff;
            best = at;
        }
    }
    return best;
}

TEST_F(TextLayoutTest, ArabicIsJoinedAndRightToLeft) {
    const TextStyle style{60, 0, HAlign::Center};
    // Joined: the same letters with zero-width non-joiners between them draw differently.
    SDL_Surface* joined = layout.Render("سلام", style);
    SDL_Surface* apart = layout.Render("س\u200Cل\u200Cا\u200Cم", style);
    ASSERT_TRUE(joined && apart);
    EXPECT_NE(joined->w, apart->w);
    SDL_FreeSurface(joined);
    SDL_FreeSurface(apart);

    // Right to left inside a word: the alef that starts "ابحث" (it joins nothing after it, so it
    // keeps its own shape) is found at the word's right end.
    SDL_Surface* alef = layout.Render("ا", style);
    SDL_Surface* word = layout.Render("ابحث", style);
    ASSERT_TRUE(alef && word);
    EXPECT_GE(BestMatch(word, alef), word->w - alef->w - 3);

    // And across words: the second word of "ابحث الاختلافات" stands at the left.
    SDL_Surface* second = layout.Render("الاختلافات", style);
    SDL_Surface* both = layout.Render("ابحث الاختلافات", style);
    ASSERT_TRUE(second && both);
    EXPECT_LE(BestMatch(both, second), 3);
    EXPECT_GE(BestMatch(both, word), both->w - word->w - 3);
    for (SDL_Surface* s : {alef, word, second, both}) SDL_FreeSurface(s);
}

TEST_F(TextLayoutTest, NumbersAndLatinInsideRightToLeftText) {
    const std::string arabic = "المستوى 12";
    ASSERT_TRUE(layout.Layout(arabic, {40, 0, HAlign::Center}));
    EXPECT_TRUE(layout.paragraphRightToLeft());
    const auto& pieces = layout.lines()[0].pieces;
    ASSERT_GE(pieces.size(), 2u);
    // Visual order, left to right: the number (read left to right), then the Arabic words.
    EXPECT_EQ(arabic.substr(pieces.front().begin, pieces.front().end - pieces.front().begin), "12");
    EXPECT_FALSE(pieces.front().rightToLeft);
    EXPECT_TRUE(pieces.back().rightToLeft);
    EXPECT_GT(pieces.back().x, pieces.front().x);

    const std::string latin = "Level مرحلة 3";
    ASSERT_TRUE(layout.Layout(latin, {40, 0, HAlign::Center}));
    EXPECT_FALSE(layout.paragraphRightToLeft());
    std::string visual;
    for (const auto& p : layout.lines()[0].pieces)
        visual += "[" + latin.substr(p.begin, p.end - p.begin) + "]";
    EXPECT_EQ(visual, "[Level ][مرحلة][ 3]");
}

TEST_F(TextLayoutTest, WrapsInsideTheWidth) {
    struct Case {
        const char* text;
        int wrapWidth;
        size_t minLines, maxLines;
    };
    const Case cases[] = {
        {"Find all the differences before the time runs out", 300, 3, 6},
        {"找不同每日挑战开始了请在时间结束前找到所有不同之处", 300, 3,
         8},  // no spaces: breaks between ideographs
        {"ابحث عن كل الاختلافات قبل انتهاء الوقت", 250, 2, 6},
        {"Supercalifragilisticexpialidocious", 200, 2, 6},               // one word wider than the box is cut
        {"one\ntwo\n\nfour", 0, 4, 4},                                   // hard breaks, empty line kept
        {"Find all the differences before the time runs out", 0, 1, 1},  // no wrapping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(layout.Layout(c.text, {40, c.wrapWidth, HAlign::Left}));
        EXPECT_GE(layout.lines().size(), c.minLines);
        EXPECT_LE(layout.lines().size(), c.maxLines);
        if (c.wrapWidth > 0) {
            for (const auto& line : layout.lines()) EXPECT_LE(line.width, c.wrapWidth);
        }
    }
    // A closing punctuation mark never starts a line.
    ASSERT_TRUE(layout.Layout("一二三四五六七八九十。", {40, 400, HAlign::Left}));
    const std::string cjk = "一二三四五六七八九十。";
    for (const auto& line : layout.lines()) {
        if (line.pieces.empty()) continue;
        uint32_t first = line.pieces.front().begin;
        for (const auto& p : line.pieces) first = std::min(first, p.begin);
        EXPECT_NE(cjk.substr(first, 3), "。");
    }
}

// Wrapped Arabic lines are as tall as Arabic text with its marks, not as the face's own line skip
// (2.6 em, which let two lines of a row's description outgrow the row so it was fitted down onto one
// tiny line), and no mark or descender is cut at the top or bottom of the drawn text.
TEST_F(TextLayoutTest, WrappedArabicLinesAreAsTallAsTheirText) {
    struct Case {
        const char* text;
        int size, wrapWidth;
    };
    const Case cases[] = {
        {"اعثر على 250 اختلافًا في المراحل أو التحديات اليومية", 34, 720},  // an achievement's description
        {"العب الذاكرة المكانية حتى ينتهي الوقت 100 مرة", 34, 600},
        {"إلى لأُمِّ جيّدٌ ظِلٌّ وإِبْرِيقٌ", 40, 260},  // marks above and below, hamza under alef
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(layout.Layout(c.text, {c.size, c.wrapWidth, HAlign::Right}));
        EXPECT_GE(layout.lines().size(), 2u);
        EXPECT_LE(layout.lineHeight(), 1.8 * c.size);
        SDL_Surface* drawn = layout.Render(c.text, {c.size, c.wrapWidth, HAlign::Right});
        ASSERT_TRUE(drawn);
        const Rows ink = InkRows(drawn);
        EXPECT_GT(ink.first, 0) << "cut at the top";
        EXPECT_LT(ink.last, drawn->h - 1) << "cut at the bottom";
        SDL_FreeSurface(drawn);
    }
}

// Japanese and Chinese lines break by their own rules: a closing mark, the prolonged sound mark or a
// small kana never starts a line, an opening bracket never ends one, and the last line never holds a
// lone character while the paragraph could be balanced. Widths are in full-width characters of 40.
TEST_F(TextLayoutTest, JapaneseAndChineseBreakByTheirRules) {
    struct Case {
        const char* text;
        int characters;  // that fit on a line
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Greedy, the last kana would stand alone: three lines balanced instead.
        {"メインゲームでステージをクリアする", 8, {"メインゲーム", "でステージを", "クリアする"}},
        // "す。" alone: two lines of five and six.
        {"ミニゲームで遊べます。", 9, {"ミニゲーム", "で遊べます。"}},
        // A small kana and the prolonged sound mark stay with the character before them.
        {"たのしいきょうしつ", 5, {"たのしい", "きょうしつ"}},
        {"あいうえおーかきくけ", 5, {"あいうえ", "おーかき", "くけ"}},
        // Chinese: the full stop never starts a line, and never leaves "处" alone below it.
        {"在时间结束前找到所有不同之处。", 7, {"在时间结束", "前找到所有", "不同之处。"}},
        // Brackets: the opening one goes down with what it opens, the closing one stays up.
        {"今日は「まちがい」をさがそう", 4, {"今日は", "「まちが", "い」をさ", "がそう"}},
        // Already even: left as greedy wrapping gives it.
        {"一二三四五六七八", 4, {"一二三四", "五六七八"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int width = 40 * c.characters + 10;
        ASSERT_TRUE(layout.Layout(c.text, {40, width, HAlign::Left}));
        const std::string text = c.text;
        std::vector<std::string> lines;
        for (const auto& line : layout.lines()) {
            uint32_t first = UINT32_MAX, last = 0;
            for (const auto& p : line.pieces) first = std::min(first, p.begin), last = std::max(last, p.end);
            lines.push_back(line.pieces.empty() ? "" : text.substr(first, last - first));
            EXPECT_LE(line.width, width);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// --- drawn labels ------------------------------------------------------------------------------

class TextRenderTest : public RenderTest {
protected:
    Text* AddText(const std::string& s, Vec2 pos, Vec2 size, TextAlign align = TextAlign::Center) {
        Text* t = AddNode(canvas, "Label", pos, size)->AddComponent<Text>();
        t->SetText(s);
        t->SetAlignment(align);
        t->SetColor({0, 0, 0, 1});
        t->SetFontSize(40);
        return t;
    }
    // Bounds of the dark pixels in a canvas area (pixel coordinates of the capture).
    static SDL_Rect Ink(SDL_Surface* s, SDL_Rect area) {
        int x0 = area.x + area.w, y0 = area.y + area.h, x1 = -1, y1 = -1;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) {
                const uint8_t* q = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                if (q[0] < 128) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

TEST_F(TextRenderTest, AlignmentPlacesTheTextInItsRectangle) {
    // A 600 x 300 box centred on the canvas occupies pixels 240..840 x 810..1110 of the capture.
    const SDL_Rect box{240, 810, 600, 300};
    struct Case {
        TextAlign align;
        int left, right, top, bottom;  // which edges the ink must hug (1) or keep away from (0)
    };
    const Case cases[] = {
        {TextAlign::TopLeft, 1, 0, 1, 0},     {TextAlign::Right, 0, 1, 0, 0},
        {TextAlign::BottomRight, 0, 1, 0, 1}, {TextAlign::Center, 0, 0, 0, 0},
        {TextAlign::Bottom, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Text* t = AddText("Hello", {0, 0}, {600, 300}, c.align);
        auto shot = Shot();
        SDL_Rect ink = Ink(shot.get(), box);
        ASSERT_GT(ink.w, 50);
        auto near = [](int d) { return d < 25; };
        EXPECT_EQ(near(ink.x - box.x), c.left == 1);
        EXPECT_EQ(near(box.x + box.w - (ink.x + ink.w)), c.right == 1);
        EXPECT_EQ(near(ink.y - box.y), c.top == 1);
        EXPECT_EQ(near(box.y + box.h - (ink.y + ink.h)), c.bottom == 1);
        Destroy(t->node());
        world.FlushDestroys();
    }
}

TEST_F(TextRenderTest, WrappedTextStaysInsideItsWidth) {
    AddText("Find all the differences before the time runs out", {0, 0}, {300, 600});
    auto shot = Shot();
    SDL_Rect ink = Ink(shot.get(), {0, 0, 1080, 1920});
    EXPECT_GE(ink.x, 390);
    EXPECT_LE(ink.x + ink.w, 690);
    EXPECT_GT(ink.h, 100);  // several lines
}

TEST_F(TextRenderTest, UnchangedLabelsAreNotRenderedAgain) {
    // A countdown: the label changes once per second; 3 s at 60 frames per second.
    Text* timer = AddText("3", {0, 200}, {300, 100});
    Text* still = AddText("Level 1", {0, -200}, {300, 100});
    const uint64_t before = renderer->stats().textRasterised;
    for (int frame = 0; frame < 180; ++frame) {
        if (frame % 60 == 0) timer->SetText(std::to_string(3 - frame / 60));
        timer->SetText(timer->text());  // setting the same string is no change
        renderer->Render(*world.root());
    }
    // Two labels the first frame, then one re-render per change (at 60 and 120).
    EXPECT_EQ(renderer->stats().textRasterised - before, 4u);
    EXPECT_EQ(renderer->stats().textCacheHits, 360u - 4u);

    // Colour and position are applied at draw time: still no new rasterisation.
    uint64_t mark = renderer->stats().textRasterised;
    for (int frame = 0; frame < 30; ++frame) {
        still->SetColor({frame / 30.f, 0, 0, 1 - frame / 60.f});
        still->node()->SetLocalPosition({static_cast<float>(frame), -200, 0});
        renderer->Render(*world.root());
    }
    EXPECT_EQ(renderer->stats().textRasterised, mark);

    // Size, wrap, alignment and rectangle width each make a new texture.
    still->SetFontSize(56);
    renderer->Render(*world.root());
    still->node()->SetSize({500, 100});
    renderer->Render(*world.root());
    still->SetAlignment(TextAlign::Left);
    renderer->Render(*world.root());
    still->SetWrap(false);
    renderer->Render(*world.root());
    EXPECT_EQ(renderer->stats().textRasterised, mark + 4);

    // A label that is gone gives its texture back after a while.
    EXPECT_EQ(renderer->textCache().size(), 2u);
    Destroy(timer->node());
    world.FlushDestroys();
    for (int frame = 0; frame < 200; ++frame) renderer->Render(*world.root());
    EXPECT_EQ(renderer->textCache().size(), 1u);
}

TEST_F(TextRenderTest, ALabelThatKeepsItsSizeShowsItsNewText) {
    // A clock's next second keeps the label's size, so its texture is written over: what shows must
    // be the new text, pixel for pixel as a label made with it.
    Text* clock = AddText("12:05", {0, 0}, {600, 200});
    auto before = Shot();
    clock->SetText("12:50");
    auto changed = Shot();
    Destroy(clock->node());
    world.FlushDestroys();
    AddText("12:50", {0, 0}, {600, 200});
    auto fresh = Shot();
    ASSERT_EQ(changed->h * changed->pitch, fresh->h * fresh->pitch);
    const size_t bytes = static_cast<size_t>(fresh->h) * fresh->pitch;
    EXPECT_NE(std::memcmp(before->pixels, fresh->pixels, bytes), 0);
    EXPECT_EQ(std::memcmp(changed->pixels, fresh->pixels, bytes), 0);
}

TEST_F(TextRenderTest, TextTakesItsColourAndAlpha) {
    Text* t = AddText("■■■■", {0, 0}, {600, 200});
    t->SetFontSize(120);
    t->SetColor({0, 0, 1, 1});
    auto shot = Shot();
    SDL_Rect ink{240, 860, 600, 200};
    int blue = 0;
    for (int y = ink.y; y < ink.y + ink.h; y += 2)
        for (int x = ink.x; x < ink.x + ink.w; x += 2) {
            Rgba p = PixelAt(shot.get(), CanvasFit::Fit(1080, 1920).PixelToCanvas({x + 0.5f, y + 0.5f}));
            if (p.b > 200 && p.r < 40 && p.g < 40) ++blue;
        }
    EXPECT_GT(blue, 500);
}

}  // namespace
}  // namespace ts::test
