// SDL events become the toolkit's input in canvas units: the mouse as the pointer, fingers as
// touches with small ids, the wheel as a pinch, keys with Escape and the Android back key as back.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/SdlInput.h"
#include "platform/render/SdlRenderer.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace ts::test {
namespace {

class InputMappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RendererOptions options;
        options.headless = true;  // window pixels are canvas pixels: (0, 0) is the canvas's top-left
        options.fontFolder = FontFolder();
        renderer = SdlRenderer::Create(options);
        ASSERT_TRUE(renderer);
        mapper = std::make_unique<SdlInput>(input, *renderer);
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = button;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }

    Input input;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlInput> mapper;
};

TEST_F(InputMappingTest, MouseIsThePointerInCanvasUnits) {
    mapper->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 540 + 100, 960 - 200));
    input.BeginFrame();
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_NEAR(input.pointerPosition().x, 100, 1e-3f);
    EXPECT_NEAR(input.pointerPosition().y, 200, 1e-3f);  // y up
    mapper->Handle(Mouse(SDL_MOUSEMOTION, 0, 0));
    mapper->Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 0));
    input.BeginFrame();
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    EXPECT_NEAR(input.pointerPosition().x, -540, 1e-3f);
    EXPECT_NEAR(input.pointerPosition().y, 960, 1e-3f);

    // Mouse events SDL makes up from touches, and other buttons, are not the pointer.
    EXPECT_FALSE(mapper->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(mapper->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)));
    input.BeginFrame();
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputMappingTest, FingersBecomeTouchesWithSmallIds) {
    // SDL finger ids are arbitrary; the game sees 0, 1, ... and a lifted finger's id is reused.
    mapper->Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    mapper->Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_NEAR(input.touch(0).position.x, 0, 1);
    EXPECT_NEAR(input.touch(1).position.x, -270, 1);
    EXPECT_NEAR(input.touch(1).position.y, -480, 1);
    mapper->Handle(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f));
    mapper->Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Moved);
    input.BeginFrame();
    mapper->Handle(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    input.BeginFrame();
    ASSERT_NE(input.FindTouch(0), nullptr);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
    // Motion of a finger that never went down is ignored.
    EXPECT_FALSE(mapper->Handle(Finger(SDL_FINGERMOTION, 4242, 0.3f, 0.3f)));
}

TEST_F(InputMappingTest, WheelIsAPinchAroundThePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1;
    e.wheel.y = 1;
    e.wheel.mouseX = 540 + 300;
    e.wheel.mouseY = 960;
    EXPECT_TRUE(mapper->Handle(e));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_TRUE(input.touch(0).synthetic);
    Vec2 mid = (input.touch(0).position + input.touch(1).position) * 0.5f;
    EXPECT_NEAR(mid.x, 300, 1);
    EXPECT_NEAR(mid.y, 0, 1);
}

TEST_F(InputMappingTest, KeysAndTheBackKey) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space}, {SDLK_a, Key::A}};
    for (const Case& c : cases) {
        EXPECT_TRUE(mapper->Handle(KeyEvent(SDL_KEYDOWN, c.sym)));
        input.BeginFrame();
        EXPECT_TRUE(input.GetKeyDown(c.key)) << c.sym;
        mapper->Handle(KeyEvent(SDL_KEYUP, c.sym));
        input.BeginFrame();
        EXPECT_FALSE(input.GetKey(c.key));
    }
    // Auto-repeat is not a new press.
    EXPECT_FALSE(mapper->Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper->Handle(quit);
    EXPECT_TRUE(mapper->quitRequested());
}

}  // namespace
}  // namespace ts::test
