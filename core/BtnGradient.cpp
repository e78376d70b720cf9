/*
 * Makes the children's graphics transparent and tweens each back to its remembered colour, while a
 * separate timer of the same length fires the callback.
 */
#include "core/BtnGradient.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts {

void BtnGradient::OnEnable() {
    _faded.clear();
    for (const auto& child : node()->children()) {
        auto fade = [this](Graphic* g) {
            if (!g) return;
            const Color color = g->color();
            g->SetColor(Color::Clear());
            _faded.push_back({g, color, Tweens::Color(Ref<Graphic>(g), color, kFadeSeconds)});
        };
        fade(child->GetComponent<Image>());
        fade(child->GetComponent<Text>());
    }
    _wait = Sequence::Create().AppendInterval(kFadeSeconds).SetLink(this).OnComplete([this] {
        _wait = Sequence();
        if (_action) {
            // Cleared before it runs, so the callback may arm a new one.
            std::function<void()> action = std::move(_action);
            _action = nullptr;
            action();
        }
    });
}

// Each tween is stopped before the colour is written back. The next OnEnable takes the current
// colour as the original, so a half-faded value left here would become its target.
void BtnGradient::OnDisable() {
    for (Faded& f : _faded) {
        f.tween.Kill(false);
        if (Graphic* g = f.graphic.get()) g->SetColor(f.color);
    }
    _faded.clear();
    _wait->Kill(false);
    _wait = Sequence();
}

}  // namespace ts
