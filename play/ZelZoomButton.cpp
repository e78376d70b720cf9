/*
 * Each tap flips one flag, passes the new value to the scene's stage screen, then picks the
 * button's picture from that same flag.
 */
#include "play/ZelZoomButton.h"

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "play/DailyGamePanelBase.h"
#include "play/ZelGamePanel.h"

namespace ts {

void ZelZoomButton::Start() {
    _screen = StageScreen::InScene();
    _zelGamePanel = StageScreen::As<ZelGamePanel>(_screen);
    _dailyGamePanel = StageScreen::As<DailyGamePanelBase>(_screen);
    ShowSprite();
    if (auto* button = node()->GetComponent<Button>()) button->onClick().AddListener([this] { OnClick(); });
}

void ZelZoomButton::OnClick() {
    // Flipped before the call: the first tap turns false into true, so the screen is told to zoom
    // in.
    _isZoomIn = !_isZoomIn;
    if (StageScreen* screen = _screen.get()) screen->LevelItemZoom(_isZoomIn);
    ShowSprite();
}

void ZelZoomButton::ShowSprite() {
    if (auto* image = node()->GetComponent<Image>())
        image->SetSprite(_isZoomIn ? zoomOutSprite : zoomInSprite);
}

}  // namespace ts
