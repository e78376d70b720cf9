// Steady frames of every screen allocate nothing: the shipped game is opened at each screen, drawn
// headless every frame as a window draws it, allowed to settle, and then every heap allocation made
// by the whole process over 600 frames is counted through a replaced operator new.
//
// A new screen is one more line in kScreens: how to reach it from the menu with taps.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/assets/DataFolder.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "tests/support/ShippedGame.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// GCC sees free() meet memory from "operator new" and cannot tell that both are these replacements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace ts::testing {
namespace {

struct Screen {
    const char* name;
    std::vector<const char*> taps;  // node paths under Canvas, tapped in order from the menu
};

const Screen kScreens[] = {
    {"menu", {}},
    {"stage", {"MenuPanel(Clone)/Start"}},
    {"calendar", {"InitPanel(Clone)/Challenge"}},
    {"settings", {"MenuPanel(Clone)/Settings"}},
    {"achievement list", {"InitPanel(Clone)/Achieve"}},
};

class SteadyFrameAllocationTest : public ShippedGameTest {
protected:
    SteadyFrameAllocationTest() : ShippedGameTest(TS_DATA_DIR) {}
};

TEST_F(SteadyFrameAllocationTest, NoScreenAllocatesInASteadyFrame) {
    RendererOptions options;
    options.headless = true;
    options.fontFolder = DataPath("Fonts");
    auto renderer = SdlRenderer::Create(options);
    ASSERT_TRUE(renderer);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        NewSession();
        StartGame();
        game().loop().render = [&] { renderer->Render(*game().root()); };
        for (const char* path : screen.taps) {
            game().Advance(1);
            Node* target = canvas->Find(path);
            ASSERT_TRUE(target) << path;
            ASSERT_TRUE(game().Tap(target)) << path;
        }
        game().Advance(3);  // transitions over, textures and labels made
        gAllocations = 0;
        gCounting = true;
        game().Frames(600);
        gCounting = false;
        EXPECT_EQ(gAllocations.load(), 0u) << "heap allocations over 600 steady frames";
        game().loop().render = nullptr;
    }
}

}  // namespace
}  // namespace ts::testing
