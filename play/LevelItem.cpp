/*
 * Runs one picture of a pair: finding spots, misses, hints and panning. A tap on a spot passes the
 * checks in OnSpotClick, then ClickBtn animates it here and ResponseClick repeats the animation on
 * the twin; only the tapped side goes on to CountFind, which advances the screen's shared count.
 * Found state is not stored apart but read back from the marker colours. Reload has to come first,
 * as it collects the spots and sets the twin and the screen.
 */
#include "play/LevelItem.h"

#include <algorithm>

#include "core/base/ShellHooks.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "play/DailyGamePanelBase.h"
#include "play/GuideManager.h"
#include "play/ZelGamePanel.h"

namespace ts {
namespace {

Image* SpotImage(Button* btn) {
    return btn ? btn->node()->GetComponent<Image>() : nullptr;
}

// The comparison is exact, so a marker still fading in is not found yet. A spot without an image
// never counts as found, which also keeps AllFound false.
bool IsFound(Button* btn) {
    const Image* image = SpotImage(btn);
    return image && image->color() == Color::White();
}

GuideManager* FindGuide() {
    return FindObjectOfType<GuideManager>();
}

}  // namespace

void LevelItem::SetIsContrast(bool value) {
    _isContrast = value;
    if (!_contrast) _contrast = node()->Find("Contrast");
    Node* contrast = _contrast.get();
    if (!contrast) return;
    contrast->SetActive(value);
    if (auto* image = contrast->GetComponent<Image>()) image->SetColor(Color::White());
    if (Node* inner = contrast->Find("Contrast"))
        if (auto* image = inner->GetComponent<Image>()) image->SetColor(Color::White());
}

// Meant to run once per picture: the button handlers are added here, while Again resets the
// markers for a replay without adding them a second time.
void LevelItem::Reload(LevelItem* levelItem, bool isContrast) {
    SetIsContrast(isContrast);
    _levelItem = levelItem;

    if (auto* own = node()->GetComponent<Button>()) own->onClick().AddListener([this] { OnMiss(); });

    buttons.clear();
    for (Button* b : node()->GetComponentsInChildren<Button>()) {
        if (b->node()->name().find("Round") == std::string::npos) continue;
        buttons.emplace_back(b);
        // OnSpotClick takes any scale other than 1 for a running animation, so a spot left at
        // another layout scale would ignore taps.
        b->node()->SetLocalScale(Vec3::One());
    }
    for (const Ref<Button>& ref : buttons) {
        Button* b = ref.get();
        if (Image* image = SpotImage(b)) image->SetColor(Color::Clear());
        b->onClick().AddListener([this, ref] { OnSpotClick(ref.get()); });
        // Pressing a spot shows no tint: it would give the difference away.
        b->SetTransition(Transition::None);
    }

    _screen = StageScreen::InScene();
    _gamePanel = StageScreen::As<ZelGamePanel>(_screen);
    _dailyGamePanel = StageScreen::As<DailyGamePanelBase>(_screen);

    if (auto* image = node()->GetComponent<Image>()) image->SetColor(Color::White());
}

void LevelItem::Again() {
    for (const Ref<Button>& ref : buttons) {
        Button* b = ref.get();
        if (!b) continue;
        if (Image* image = SpotImage(b)) image->SetColor(Color::Clear());
        b->SetTransition(Transition::None);
    }
}

// True for an empty list too, so a picture without spots takes no misses and cannot be panned.
bool LevelItem::AllFound() const {
    for (const Ref<Button>& ref : buttons)
        if (!IsFound(ref.get())) return false;
    return true;
}

void LevelItem::Tip() {
    Button* spot = nullptr;
    for (const Ref<Button>& ref : buttons) {
        if (ref && !IsFound(ref.get())) {
            spot = ref.get();
            break;
        }
    }
    if (!spot) return;

    // The hint state lasts one second. A tap on a spot within that time ends it early and puts the
    // spot's scale back to 1, so the busy check in OnSpotClick cannot refuse the tap.
    _isTip = true;
    Sequence::Create().AppendInterval(1).SetId(kTipTweenId).SetLink(this).OnComplete([this] {
        _isTip = false;
    });

    node()->SetLocalPosition({0, 0, 0});
    node()->SetLocalScale(Vec3::One());

    if (GuideManager* guide = FindGuide()) guide->target = SpotImage(spot);
}

// The twins are matched by node name, so a spot needs the same name in both pictures, and a name
// used twice always plays the first.
void LevelItem::ResponseClick(std::string_view name) {
    for (const Ref<Button>& ref : buttons) {
        if (ref && ref->node()->name() == name) {
            ClickBtn(ref.get(), false);
            return;
        }
    }
}

void LevelItem::OnSpotClick(Button* btn) {
    if (!btn) return;
    if (_isTip) {
        Tweens::KillById(kTipTweenId);
        btn->node()->SetLocalScale(Vec3::One());
        _isTip = false;
    }
    if (IsFound(btn)) return;
    // The marker is not white until its fade ends, so the colour check above cannot yet stop a
    // second tap on the same spot; the scale does.
    if (btn->node()->localScale() != Vec3::One()) return;  // its animation is still running
    ClickBtn(btn, true);
    if (LevelItem* twin = _levelItem.get()) twin->ResponseClick(btn->node()->name());
}

void LevelItem::ClickBtn(Button* btn, bool isAddLevelIndex) {
    if (!btn) return;
    Node* spot = btn->node();
    if (isAddLevelIndex)
        if (StageScreen* screen = _screen.get()) screen->PlayMouseAnim(true, spot->position());
    const Vec3 s = spot->localScale();
    Image* image = SpotImage(btn);
    if (image) image->SetColor(Color::Clear());

    // From scale 1 the spot goes to 10, then 0.9, 1.1 and back to 1, taking 0 + 0.2 + 0.1 + 0.1 =
    // 0.4 s, the same time as the marker's fade.
    Sequence seq = Sequence::Create()
                       .Append(Tweens::LocalScale(spot, s * 10, 0))
                       .Append(Tweens::LocalScale(spot, s * 0.9f, 0.2f))
                       .Append(Tweens::LocalScale(spot, s * 1.1f, 0.1f))
                       .Append(Tweens::LocalScale(spot, s, 0.1f));
    // Just the tapped picture counts. If the twin counted as well, one find would add two to
    // itemIndex.
    if (isAddLevelIndex) seq.SetLink(this).OnComplete([this] { CountFind(); });
    if (image) Tweens::Color(image, Color::White(), 0.4f);
}

void LevelItem::CountFind() {
    ShellHooks::Of(node()).Report(ShellHooks::PlayEvent::DifferenceFound);
    if (StageScreen* screen = _screen.get()) {
        ++screen->itemIndex;
        // itemIndex counts finds for the pair, while buttons holds the spots of this picture
        // alone: with five spots, the fifth find brings it to 5 and ends the stage.
        if (screen->itemIndex == static_cast<int>(buttons.size())) screen->OnLastFind(*this);
        screen->ReloadUnknown();
    }
    if (GuideManager* guide = FindGuide(); guide && guide->IsMask()) guide->HideMask();
}

void LevelItem::OnMiss() {
    if (isZoom || _isDraging) return;
    if (AllFound()) return;
    if (StageScreen* screen = _screen.get()) {
        screen->AddGameTime(-screen->MissPenalty());
        // Uses the release point that OnPointerUp stored, so that event has to arrive before the
        // click.
        screen->PlayMouseAnim(false, Vec3(_lastPointer.x, _lastPointer.y, 0));
    }
}

void LevelItem::SetPos(Vec3 pos) {
    node()->SetPosition(pos);
    // The twin gets the local position, not the world one, because each picture is placed relative
    // to its own parent. It is copied again after clamping, or the two would drift apart at the
    // edge.
    LevelItem* twin = _levelItem.get();
    if (twin) twin->node()->SetLocalPosition(node()->localPosition());
    const Vec3 p = node()->localPosition();
    float x = p.x, y = p.y;
    if (x < -moveLimitX || y < -moveLimitY || y >= moveLimitY || x >= moveLimitX) {
        x = std::clamp(x, -moveLimitX, moveLimitX);
        y = std::clamp(y, -moveLimitY, moveLimitY);
        node()->SetLocalPosition({x, y, 0});
        if (twin) twin->node()->SetLocalPosition(node()->localPosition());
    }
}

void LevelItem::ShowCompleteAnim() {
    for (const Ref<Button>& ref : buttons) {
        if (!ref) continue;
        Node* spot = ref->node();
        const Vec3 s = spot->localScale();
        // The random delay puts the spots out of step; each pulse is over within 0.3 + 0.2 + 0.1 =
        // 0.6 s.
        Sequence::Create()
            .AppendInterval(Random::Current().Range(0.f, 0.3f))
            .Append(Tweens::LocalScale(spot, s * 1.2f, 0.2f))
            .Append(Tweens::LocalScale(spot, s, 0.1f));
    }
}

void LevelItem::OnPointerUp(PointerEvent& e) {
    _lastPointer = e.position;
}

void LevelItem::OnBeginDrag(PointerEvent& e) {
    if (isZoom) return;
    // The root canvas is a screen-space overlay: the pointer's screen point is its world point.
    arragedPos = Vec3(e.position.x, e.position.y, 0);
    // Keeping the distance from pointer to picture stops a jump when the drag starts: picture at x
    // 500 and pointer at 450 give 50, so a pointer moved to 470 puts the picture at 520.
    offPos = node()->position() - arragedPos;
    const Vec3 scale = node()->localScale();
    const Vec2 size = node()->size();
    // Half of what the zoomed picture gains in size, so its edge is not pulled inside its unzoomed
    // frame: 600 wide at scale 2 may move 300 either way, and at scale 1 not at all. SetPos clamps
    // to these values, which needs a scale of at least 1.
    moveLimitY = (scale.y - 1) * size.y * 0.5f;
    moveLimitX = (scale.x - 1) * size.x * 0.5f;
}

void LevelItem::OnDrag(PointerEvent& e) {
    if (isZoom) return;
    if (AllFound()) return;  // a finished stage cannot be panned
    _isDraging = true;
    SetPos(offPos + Vec3(e.position.x, e.position.y, 0));
}

void LevelItem::OnEndDrag(PointerEvent&) {
    // While isZoom is set, drags and misses are ignored; clearing it here lets them work again.
    isZoom = false;
    _isDraging = false;
}

}  // namespace ts
