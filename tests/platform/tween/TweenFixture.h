#pragma once
// A world with one node carrying an image, a tween manager, and fixed-delta frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace ts::testing_support {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        node = world.root()->CreateChild("node");
        image = node->AddComponent<Image>();
        TweenManager::SetCurrent(&tweens);
    }

    // The tween phase of one frame, then the destroy phase as the frame runs it.
    void Frame(float dt) {
        tweens.Update(dt);
        world.FlushDestroys();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    float ScaleX() const { return node->localScale().x; }

    World world;
    TweenManager tweens;
    Node* node = nullptr;
    Image* image = nullptr;
    std::vector<std::string> log;  // what callbacks noted, in order
};

}  // namespace ts::testing_support
