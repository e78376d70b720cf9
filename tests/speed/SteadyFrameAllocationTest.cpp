// Steady frames of every screen allocate nothing: the shipped game is opened at each screen, drawn
// headless every frame as a window draws it, allowed to settle, and then every heap allocation made
// by the whole process over 600 frames is counted through a replaced operator new.
//
// A new screen is one more line in kScreens: how to reach it from the menu with taps. Each screen
// is its own test case.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <ostream>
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

// Every form of operator new and delete is replaced, so none of them is left to a sanitizer's own
// allocator (whose blocks our delete would then free as malloc's).
namespace {
void* Allocate(std::size_t size, std::size_t align = 0) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    if (align > alignof(std::max_align_t))
        return std::aligned_alloc(align, (size + align - 1) / align * align);
    return std::malloc(size);
}
}  // namespace

// GCC sees free() meet memory from "operator new" and cannot tell that both are these replacements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = Allocate(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(align));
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace ts::testing {
namespace {

struct Screen {
    const char* name;
    std::vector<const char*> taps;  // node paths under Canvas, tapped in order from the menu
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

const Screen kScreens[] = {
    {"menu", {}},
    {"stage", {"MenuPanel(Clone)/Start"}},
    {"calendar", {"InitPanel(Clone)/Challenge"}},
    {"settings", {"MenuPanel(Clone)/Settings"}},
    {"achievement list", {"InitPanel(Clone)/Achieve"}},
    {"mini-game hub", {"MenuPanel(Clone)/Mini"}},
    // Each game past its guide on the first visit, with a board in play and its clock running.
    {"attention",
     {"MenuPanel(Clone)/Mini", "MiniGamePanel(Clone)/Cards/AttentionGame",
      "AttentionGame(Clone)/Guide/Button"}},
    {"memory",
     {"MenuPanel(Clone)/Mini", "MiniGamePanel(Clone)/Cards/MemoryGame", "MemoryGame(Clone)/Guide/Button"}},
    {"numbers",
     {"MenuPanel(Clone)/Mini", "MiniGamePanel(Clone)/Cards/NumberGame", "NumberGame(Clone)/Guide/Button"}},
    {"logic",
     {"MenuPanel(Clone)/Mini", "MiniGamePanel(Clone)/Cards/LogicGame", "LogicGame(Clone)/Guide/Button"}},
    {"spatial memory",
     {"MenuPanel(Clone)/Mini", "MiniGamePanel(Clone)/Cards/GradientMemoryGame",
      "GradientMemoryGame(Clone)/Guide/Button"}},
    {"visual memory",
     {"MenuPanel(Clone)/Mini", "MiniGamePanel(Clone)/Cards/ImageAttentionGame",
      "ImageAttentionGame(Clone)/Guide/Button"}},
    {"rhythm",
     {"MenuPanel(Clone)/Mini", "MiniGamePanel(Clone)/Cards/RhythmGame", "RhythmGame(Clone)/Guide/Button"}},
};

class SteadyFrameAllocationTest : public ShippedGameTest, public ::testing::WithParamInterface<Screen> {
protected:
    SteadyFrameAllocationTest() : ShippedGameTest(TS_DATA_DIR) {}
};

TEST_P(SteadyFrameAllocationTest, NothingIsAllocatedInASteadyFrame) {
    const Screen& screen = GetParam();
    RendererOptions options;
    options.headless = true;
    options.fontFolder = DataPath("Fonts");
    auto renderer = SdlRenderer::Create(options);
    ASSERT_TRUE(renderer);
    StartGame();
    game().loop().render = [&] { renderer->Render(*game().root()); };
    for (const char* path : screen.taps) {
        game().Advance(1);
        Node* target = canvas->Find(path);
        ASSERT_TRUE(target) << path;
        ASSERT_TRUE(game().Tap(target)) << path;
    }
    // Transitions over, a memory board's preview over (its cards turn face down after 4 s),
    // textures and labels made.
    game().Advance(5);
    gAllocations = 0;
    gCounting = true;
    game().Frames(600);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0u) << "heap allocations over 600 steady frames";
    game().loop().render = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, SteadyFrameAllocationTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace ts::testing
