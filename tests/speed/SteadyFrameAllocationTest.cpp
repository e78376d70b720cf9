// Steady frames of every screen allocate nothing: the shipped game is opened at each screen, drawn
// headless every frame as a window draws it, allowed to settle, and then every heap allocation made
// by the whole process over 600 frames is counted through a replaced operator new.
//
// A new screen is one more line in kScreens: how to reach it from the menu with taps.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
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
