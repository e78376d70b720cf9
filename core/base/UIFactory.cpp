#include "core/base/UIFactory.h"

#include <cstdlib>

#include "core/base/PictureHistory.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/ui/Input.h"

namespace ts {

UIFactory::UIFactory()
    : stageKeys{"animal", "building", "cartoon", "house", "scenery"},
      stageDic{{"animal", 50}, {"building", 50}, {"cartoon", 50}, {"house", 50}, {"scenery", 50}} {}

UIFactory::~UIFactory() {
    if (instance == this) instance = nullptr;
}

void UIFactory::Awake() {
    instance = this;
}

void UIFactory::OnDestroy() {
    _assetBundle.Close();
    if (instance == this) instance = nullptr;
}

void UIFactory::Update() {
    // Developer key: the ad notice from any screen.
    if (Input* input = Input::Current(); input && input->GetKeyDown(Key::E)) ShowAdTip();
    // Once the nodes given to DestoryGo are really gone (destroys are flushed at the end of a frame),
    // what they held can be released.
    if (!_destroyed.empty()) {
        std::erase_if(_destroyed, [](const Ref<Node>& n) { return !n; });
        if (_destroyed.empty())
            if (AssetBundles* assets = AssetBundles::Current()) assets->ReleaseUnreferenced();
    }
}

TemplatePtr UIFactory::GetAB(std::string_view uiName, std::string_view fileName) {
    AssetBundles* assets = AssetBundles::Current();
    if (!assets) {
        LogError("UIFactory: no asset store for " + std::string(fileName) + ".ab/" + std::string(uiName));
        return std::make_shared<Node>("Missing:" + std::string(fileName) + "/" + std::string(uiName));
    }
    if (_assetBundle.isOpen()) _assetBundle.Close();  // never more than one open at a time
    _assetBundle = assets->Open(std::string(fileName) + ".ab");
    return _assetBundle.LoadTemplate(uiName);
}

Node* UIFactory::CreateUI(std::string_view uiName, Node* parent) {
    if (!parent) {
        LogError("UIFactory.CreateUI: no parent for \"" + std::string(uiName) +
                 "\"; built under the scene root");
        World* world = World::Current();
        if (!world) return nullptr;
        parent = world->root();
    }
    TemplatePtr tmpl = GetAB(uiName, "ui");
    _assetBundle.Close(true);
    return Instantiate(*tmpl, parent);
}

void UIFactory::DestoryGo(Node* go) {
    if (!go) return;
    Destroy(go);
    _destroyed.push_back(go);
}

std::array<TemplatePtr, 2> UIFactory::LoadStage(const std::string& key, int number) {
    const std::string name = std::to_string(number);
    TemplatePtr first = GetAB(name, key + "_" + name);
    TemplatePtr second = _assetBundle.isOpen() ? _assetBundle.LoadTemplate(name) : first;
    _assetBundle.Close(true);
    return {first, second};
}

std::array<TemplatePtr, 2> UIFactory::GetGameStage() {
    const size_t drawnKey =
        static_cast<size_t>(Random::Current().Range(0, static_cast<int>(stageKeys.size())));
    auto count = stageDic.find(stageKeys[drawnKey]);
    const int drawn = Random::Current().Range(1, (count != stageDic.end() ? count->second : 0) + 1);

    // A picture played within the last stages is skipped: the next numbers of the drawn category
    // first, then the other categories in order. When every picture is that recent, the one played
    // longest ago comes back.
    PictureHistory history = PictureHistory::Load();
    std::string key = stageKeys[drawnKey];
    int number = drawn;
    bool found = false;
    for (size_t k = 0; k < stageKeys.size() && !found; ++k) {
        const std::string& category = stageKeys[(drawnKey + k) % stageKeys.size()];
        auto c = stageDic.find(category);
        const int numbers = c != stageDic.end() ? c->second : 0;
        for (int i = 0; i < numbers && !found; ++i) {
            const int candidate = k == 0 ? (drawn - 1 + i) % numbers + 1 : i + 1;
            if (!history.Contains(category + "_" + std::to_string(candidate))) {
                key = category;
                number = candidate;
                found = true;
            }
        }
    }
    if (!found) {
        for (const std::string& old : history.entries()) {
            const size_t bar = old.find('_');
            auto c = stageDic.find(old.substr(0, bar));
            const int n = std::atoi(old.c_str() + bar + 1);
            if (c != stageDic.end() && n >= 1 && n <= c->second) {
                key = c->first;
                number = n;
                break;
            }
        }
    }
    history.Add(key + "_" + std::to_string(number));
    return LoadStage(key, number);
}

std::array<TemplatePtr, 2> UIFactory::GetDailyStage(int day, int level) {
    // A 32-bit product, as the stage numbers are.
    const int n = static_cast<int>(static_cast<uint32_t>(day) * static_cast<uint32_t>(level));
    return LoadStage("normal", n);
}

void UIFactory::ShowAdTip() {
    if (Node* tip = _adTip.get()) tip->SetActive(true);
}

}  // namespace ts
