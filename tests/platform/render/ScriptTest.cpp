// Which face a string is drawn with, from its characters, and the UTF-8 decoding under it.
#include <gtest/gtest.h>

#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/render/Script.h"

namespace ts {
namespace {

FontFace Primary(std::string_view s) {
    std::vector<CodePoint> cps;
    DecodeUtf8(s, cps);
    return PrimaryFace(cps);
}

TEST(Script, PrimaryFaceByCharacters) {
    struct Case {
        const char* text;
        FontFace face;
    };
    const Case cases[] = {
        {"Start", FontFace::Latin},
        {"Spiel starten: Größe", FontFace::Latin},
        {"Começar ¿Jugar? Très bien", FontFace::Latin},
        {"Начать игру", FontFace::Latin},
        {"ابدأ اللعبة", FontFace::Arabic},
        {"المستوى 12", FontFace::Arabic},
        {"12 مستوى", FontFace::Arabic},  // numbers are neither: the first letter decides
        {"开始游戏", FontFace::CjkSimplified},
        {"第12关", FontFace::CjkSimplified},
        {"開始遊戲", FontFace::CjkTraditional},
        {"每日挑戰", FontFace::CjkTraditional},
        {"ゲームを始める", FontFace::CjkJapanese},
        {"設定を開く", FontFace::CjkJapanese},  // kana win over traditional-looking kanji
        {"Level 3 关卡", FontFace::CjkSimplified},
        {"Level مرحلة", FontFace::Latin},
        {"123 !?", FontFace::Latin},
        {"", FontFace::Latin},
    };
    for (const Case& c : cases) EXPECT_EQ(Primary(c.text), c.face) << c.text;
}

TEST(Script, HanWithoutATellingCharacterFollowsTheDeviceLanguage) {
    struct Case {
        DeviceLanguage device;
        const char* text;
        FontFace face;
    };
    const Case cases[] = {
        {DeviceLanguage::Japanese, "注意力", FontFace::CjkJapanese},  // kanji-only Japanese
        {DeviceLanguage::ChineseTraditional, "注意力", FontFace::CjkTraditional},
        {DeviceLanguage::ChineseSimplified, "注意力", FontFace::CjkSimplified},
        {DeviceLanguage::English, "注意力", FontFace::CjkSimplified},
        {DeviceLanguage::Japanese, "每日挑戰", FontFace::CjkTraditional},  // the characters still win
    };
    for (const Case& c : cases) {
        FakeLocale locale(c.device);
        ScopedCurrent<Locale> use(locale);
        EXPECT_EQ(Primary(c.text), c.face) << c.text << " on device language " << static_cast<int>(c.device);
    }
}

TEST(Script, PreferredFaceInsideAString) {
    // Latin inside CJK text keeps the CJK face; Arabic letters always take the Arabic face.
    EXPECT_EQ(PreferredFace(U'A', FontFace::CjkJapanese), FontFace::CjkJapanese);
    EXPECT_EQ(PreferredFace(U'A', FontFace::Arabic), FontFace::Latin);
    EXPECT_EQ(PreferredFace(U'ب', FontFace::Latin), FontFace::Arabic);
    EXPECT_EQ(PreferredFace(U'7', FontFace::Arabic), FontFace::Arabic);
    EXPECT_EQ(PreferredFace(U'字', FontFace::Latin), FontFace::CjkSimplified);
    EXPECT_EQ(PreferredFace(U'★', FontFace::Latin), FontFace::Latin);
}

TEST(Script, DecodeUtf8KeepsOffsetsAndReplacesBadBytes) {
    std::vector<CodePoint> cps;
    DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", cps);  // a é 中 😀
    ASSERT_EQ(cps.size(), 4u);
    EXPECT_EQ(cps[1].value, U'é');
    EXPECT_EQ(cps[2].value, U'中');
    EXPECT_EQ(cps[2].byteOffset, 3u);
    EXPECT_EQ(cps[3].value, 0x1F600u);
    EXPECT_EQ(cps[3].byteLength, 4);

    struct Bad {
        const char* bytes;
        size_t count;
    };
    // A lone continuation byte, a truncated sequence, an overlong form, a surrogate.
    const Bad bad[] = {{"\x80z", 2}, {"\xE4\xB8", 2}, {"\xC0\xAF", 2}, {"\xED\xA0\x80", 3}};
    for (const Bad& b : bad) {
        DecodeUtf8(b.bytes, cps);
        ASSERT_EQ(cps.size(), b.count) << b.bytes;
        EXPECT_EQ(cps[0].value, 0xFFFDu);
        EXPECT_EQ(cps[0].byteLength, 1);
    }
}

}  // namespace
}  // namespace ts
