#pragma once
// A shipped-game test run in one device language (its parameter) with a headless renderer and the
// shipped fonts current for its whole life, so labels are fitted and frames drawn as a player sees
// them. The game's screens go while the renderer is still current.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "achievements/AchievementDataHandler.h"
#include "platform/assets/DataFolder.h"
#include "platform/host/Locale.h"
#include "platform/render/SdlRenderer.h"

namespace ts::testing {

template <class Game>
class RenderedLanguageTest : public Game, public ::testing::WithParamInterface<DeviceLanguage> {
protected:
    // `dataDir`: the built data folder (TS_DATA_DIR of the test targets).
    explicit RenderedLanguageTest(const char* dataDir) : Game(dataDir) {
        RendererOptions options;
        options.headless = true;
        options.fontFolder = DataPath("Fonts");
        renderer = SdlRenderer::Create(options);
        previous = Renderer::SetCurrent(renderer.get());
        this->locale.Set(GetParam());
    }
    ~RenderedLanguageTest() override {
        this->session.reset();
        Renderer::SetCurrent(previous);
    }

    DeviceLanguage language() const { return GetParam(); }

    std::unique_ptr<SdlRenderer> renderer;
    Renderer* previous = nullptr;
};

// The ten languages of the game, for INSTANTIATE_TEST_SUITE_P, and the name of each case.
// The ten languages the game ships, English first.
inline constexpr DeviceLanguage kEveryLanguage[] = {DeviceLanguage::English,
                                                    DeviceLanguage::ChineseSimplified,
                                                    DeviceLanguage::ChineseTraditional,
                                                    DeviceLanguage::Japanese,
                                                    DeviceLanguage::Portuguese,
                                                    DeviceLanguage::Spanish,
                                                    DeviceLanguage::Russian,
                                                    DeviceLanguage::French,
                                                    DeviceLanguage::Arabic,
                                                    DeviceLanguage::German};
inline auto EveryLanguage() {
    return ::testing::ValuesIn(kEveryLanguage);
}
inline std::string LanguageCaseName(const ::testing::TestParamInfo<DeviceLanguage>& info) {
    return std::string(DeviceLanguageName(info.param));
}

}  // namespace ts::testing
