#pragma once
// The panel factory: builds screens by name from the screen bundle "ui.ab", destroys them (and
// releases what nothing uses any more), and draws the picture stages of the main mode and of the
// daily challenges from their own bundle files.
//
// Every bundle is opened, read and closed within one call, so the same file can be opened again by
// the next one. A missing bundle or template is logged with its path by the asset store and gives
// an empty placeholder node named "Missing:<bundle>/<name>", so callers always get a node.
#include <array>
#include <map>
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
    // A random main-mode stage, its template twice (instantiate each once for the two pictures).
    std::array<TemplatePtr, 2> GetGameStage();
    // The daily stage numbered day x level, its template twice.
    std::array<TemplatePtr, 2> GetDailyStage(int day, int level);
    // Shows the ad notice window.
    void ShowAdTip();

    void Reflect(Fields& f) override { f("_adTip", _adTip); }

    Ref<Node> _adTip;
    std::array<std::string, 5> stageKeys;
    std::map<std::string, int, std::less<>> stageDic;
    RunState<Bundle> _assetBundle;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::array<TemplatePtr, 2> LoadStage(const std::string& key, int number);

    RunState<std::vector<Ref<Node>>> _destroyed;  // given to DestoryGo and not freed yet
};

}  // namespace ts
