#pragma once
// The panel factory: builds screens by name from the screen bundle "ui.ab", destroys them (and
// releases what nothing uses any more), and draws the picture stages of the main mode and of the
// daily challenges from their own bundle files.
//
// Every bundle is opened, read and closed within one call, so the same file can be opened again by
// the next one. A missing bundle or template is logged with its path by the asset store and gives
// an empty placeholder node named "Missing:<bundle>/<name>", so callers always get a node.
//
// Stages are the exception: a stage bundle that is missing or damaged (its template or one of its
// pictures cannot be read) is logged once, left out for the rest of the run, and another stage is
// drawn in its place. Only when no stage at all can be drawn does a stage draw come back empty.
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetBundles.h"
#include "platform/scene/Component.h"

namespace ts {

class UIFactory : public Cloneable<UIFactory> {
public:
    UIFactory();
    // A copy (Instantiate) takes the settings, never an open bundle.
    ~UIFactory() override;

    static inline UIFactory* instance = nullptr;

    // Instantiates the template `uiName` of "ui.ab" as a child of `parent` (keeping its local position,
    // scale and anchoring) and returns the new panel's root.
    Node* CreateUI(std::string_view uiName, Node* parent);
    // Opens <data>/<fileName>.ab into _assetBundle and returns its template `uiName`. The bundle stays
    // open; the caller closes it.
    TemplatePtr GetAB(std::string_view uiName, std::string_view fileName);
    // Destroys the node with its subtree; once it is gone (at the end of the frame) every loaded asset
    // that nothing references any more is released.
    void DestoryGo(Node* go);
    // A random main-mode stage, its template twice (instantiate each once for the two pictures);
    // two nulls when no stage can be drawn. The one NextGameStage named comes first.
    std::array<TemplatePtr, 2> GetGameStage();
    // The bundle ("house_17") of the main-mode stage GetGameStage deals next, drawn now when none is
    // waiting; "" when no stage can be dealt. Where stage bundles arrive while the game runs (the
    // browser), the stage after a drawn one is dealt at once and its bundle fetched ahead, and the
    // waiting stage is kept in the preferences, so a reload deals the one already fetched.
    std::string NextGameStage();
    // The bundle of the daily stage day x level ("normal_7"), the one GetDailyStage tries first.
    static std::string DailyStageBundle(int day, int level);
    // The daily stage numbered day x level, its template twice. When that bundle cannot be played,
    // the next daily stage after it that can, skipping the day's own other numbers, so the day stays
    // playable with the same pictures at every try; two nulls when none can.
    std::array<TemplatePtr, 2> GetDailyStage(int day, int level);
    // The daily stages are numbered 1 to 93: up to 31 days of three pairs each.
    static constexpr int kDailyPairs = 3;
    static constexpr int kDailyStages = 31 * kDailyPairs;
    // Shows the ad notice window.
    void ShowAdTip();

    void Reflect(Fields& f) override { f("_adTip", _adTip); }

    Ref<Node> _adTip;
    std::array<std::string, 5> stageKeys;
    std::map<std::string, int, std::less<>> stageDic;
    RunState<Bundle> _assetBundle;
    // Stages ("house_17", "normal_6") whose bundle could not be played in this run.
    RunState<std::set<std::string, std::less<>>> unplayableStages;
    // The main-mode stage dealt next (NextGameStage), "" when none is waiting.
    RunState<std::string> nextStage;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The stage's template twice, or two nulls (logged, and the stage remembered as unplayable).
    std::array<TemplatePtr, 2> LoadStage(const std::string& key, int number);
    // The main-mode stage to deal next, skipping recent and unplayable ones; false when none is left.
    bool DrawGameStage(std::string& key, int& number) const;
    // The waiting stage of NextGameStage, taken (it is no longer waiting); false when none is or
    // it cannot be dealt any more.
    bool TakeNextStage(std::string& key, int& number);

    RunState<std::vector<Ref<Node>>> _destroyed;  // given to DestoryGo and not freed yet
    RunState<bool> _dealtAhead;                   // the first stage's bundle asked for
};

}  // namespace ts
