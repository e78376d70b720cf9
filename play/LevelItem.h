#pragma once
// One picture of a stage pair. The picture node carries a button over the whole picture (a tap that
// hits no difference spot lands there and is a miss), its plain image, and this component. Its
// child "Contrast" holds the altered image, shown only on the contrast picture; descendant buttons
// whose name contains "Round" are the difference spots, each with the marker image shown once found.
//
// The two pictures of a pair are twins: a find in either shows in both, a pan of either moves both.
// A spot's found state is the colour of its image (transparent: not found, opaque white: found, a
// colour tween in between); a spot is busy while its local scale is not 1.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"

namespace ts {

class StageScreen;
class ZelGamePanel;
class DailyGamePanelBase;

class LevelItem : public Cloneable<LevelItem>,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    // The hint timer of both pictures.
    static constexpr std::string_view kTipTweenId = "levelItem-tip";

    bool isContrast() const { return _isContrast; }
    // Shows the "Contrast" child exactly when true, with its image (and that of its own "Contrast"
    // child, if any) opaque white.
    void SetIsContrast(bool value);

    // Prepares a freshly instantiated picture: the twin, the miss and spot handlers, every spot not
    // found, the stage screen that owns it.
    void Reload(LevelItem* levelItem, bool isContrast);
    // Every spot back to not found (a replay of the same pair).
    void Again();
    // A hint on the first spot not yet found: re-centres and un-zooms this picture and points the
    // highlight at the spot.
    void Tip();
    // Plays the found animation on the first spot named `name`, without counting it.
    void ResponseClick(std::string_view name);
    // The found animation on `btn`; with isAddLevelIndex the find is reported to the stage screen.
    void ClickBtn(Button* btn, bool isAddLevelIndex);
    // Moves this picture (world position) and its twin, within the pan limits.
    void SetPos(Vec3 pos);
    // A short pulse on every spot.
    void ShowCompleteAnim();

    // Every spot's image is opaque white.
    bool AllFound() const;

    void OnPointerUp(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;

    void Reflect(Fields& f) override {
        f("_isContrast", _isContrast);
        f("_contrast", _contrast);
    }

    bool _isContrast = false;
    Ref<Node> _contrast;
    Ref<LevelItem> _levelItem;
    bool _isTip = false;
    std::vector<Ref<Button>> buttons;
    bool isZoom = false;
    bool _isDraging = false;
    Ref<ZelGamePanel> _gamePanel;
    Ref<DailyGamePanelBase> _dailyGamePanel;
    Ref<StageScreen> _screen;  // every call goes through it; the typed fields above are what it is
    Vec3 offPos;
    Vec3 arragedPos;
    float moveLimitX = 0;
    float moveLimitY = 0;

private:
    void OnSpotClick(Button* btn);
    void OnMiss();
    void CountFind();

    // Where the pointer was released last, for the miss feedback.
    Vec2 _lastPointer;
};

}  // namespace ts
