#pragma once
// The zoom toggle of a stage screen: doubles both pictures or brings them back to normal. Its state
// is its own: a new stage, a pinch, a hint or a replay leave it as it was, so a tap after one of them
// may only confirm what the pictures already show.
#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"

namespace ts {

class StageScreen;
class ZelGamePanel;
class DailyGamePanelBase;

class ZelZoomButton : public Cloneable<ZelZoomButton> {
public:
    void Reflect(Fields& f) override {
        f("zoomInSprite", zoomInSprite);
        f("zoomOutSprite", zoomOutSprite);
    }

    // Shown at normal size (the next tap zooms in) and while zoomed (the next tap zooms out).
    SpritePtr zoomInSprite;
    SpritePtr zoomOutSprite;
    bool _isZoomIn = false;
    Ref<ZelGamePanel> _zelGamePanel;
    Ref<DailyGamePanelBase> _dailyGamePanel;
    Ref<StageScreen> _screen;  // every call goes through it; the typed fields above are what it is

    void OnClick();

protected:
    void Start() override;

private:
    void ShowSprite();
};

}  // namespace ts
