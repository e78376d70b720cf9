#include "core/base/UIFactory.h"

#include <cstdlib>
#include <utility>

#include "core/base/PictureHistory.h"
#include "platform/assets/DataFetch.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"

namespace ts {
namespace {

// Where the browser keeps the main-mode stage dealt next across a reload.
constexpr std::string_view kNextStageKey = "NextStage";

}  // namespace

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
    // Where stage bundles arrive while the game runs, the first stage's is fetched while the menu
    // is shown.
    if (!_dealtAhead && DataFilesArrive()) {
        _dealtAhead = true;
        if (std::string next = NextGameStage(); !next.empty()) FetchDataFile(next + ".ab");
    }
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

namespace {

// Why a loaded stage template cannot be played: it is the placeholder of a template that could not
// be read, or one of its pictures is the placeholder of one that could not. Empty when it can.
std::string StageProblem(const Node& stage) {
    if (stage.name().starts_with("Missing:")) return "its template cannot be read";
    if (const Image* image = stage.GetComponent<Image>();
        image && image->sprite() && image->sprite()->placeholder) {
        std::string_view picture = image->sprite()->name;
        if (picture.starts_with("Missing:")) picture.remove_prefix(8);
        return "picture " + std::string(picture) + " cannot be read";
    }
    for (const auto& child : stage.children())
        if (std::string problem = StageProblem(*child); !problem.empty()) return problem;
    return {};
}

}  // namespace

std::array<TemplatePtr, 2> UIFactory::LoadStage(const std::string& key, int number) {
    const std::string name = std::to_string(number);
    const std::string stage = key + "_" + name;
    TemplatePtr first = GetAB(name, stage);
    const std::string problem = StageProblem(*first);
    TemplatePtr second = problem.empty() && _assetBundle.isOpen() ? _assetBundle.LoadTemplate(name) : first;
    _assetBundle.Close(true);
    if (!problem.empty()) {
        LogError("stage bundle " + stage + ".ab cannot be played (" + problem +
                 "); it is left out for this run");
        unplayableStages.insert(stage);
        return {};
    }
    return {first, second};
}

bool UIFactory::DrawGameStage(std::string& key, int& number) const {
    const size_t drawnKey =
        static_cast<size_t>(Random::Current().Range(0, static_cast<int>(stageKeys.size())));
    auto count = stageDic.find(stageKeys[drawnKey]);
    const int drawn = Random::Current().Range(1, (count != stageDic.end() ? count->second : 0) + 1);

    // A picture played within the last stages is skipped: the next numbers of the drawn category
    // first, then the other categories in order. When every picture is that recent, the one played
    // longest ago comes back. A stage that cannot be played is never dealt.
    PictureHistory history = PictureHistory::Load();
    for (size_t k = 0; k < stageKeys.size(); ++k) {
        const std::string& category = stageKeys[(drawnKey + k) % stageKeys.size()];
        auto c = stageDic.find(category);
        const int numbers = c != stageDic.end() ? c->second : 0;
        for (int i = 0; i < numbers; ++i) {
            const int candidate = k == 0 ? (drawn - 1 + i) % numbers + 1 : i + 1;
            const std::string stage = category + "_" + std::to_string(candidate);
            if (!history.Contains(stage) && !unplayableStages.contains(stage)) {
                key = category;
                number = candidate;
                return true;
            }
        }
    }
    for (const std::string& old : history.entries()) {
        const size_t bar = old.find('_');
        auto c = stageDic.find(old.substr(0, bar));
        const int n = std::atoi(old.c_str() + bar + 1);
        if (c != stageDic.end() && n >= 1 && n <= c->second && !unplayableStages.contains(old)) {
            key = c->first;
            number = n;
            return true;
        }
    }
    return false;
}

std::string UIFactory::NextGameStage() {
    if (nextStage.empty() && DataFilesArrive()) nextStage = PrefsStore::Current().GetString(kNextStageKey);
    std::string key;
    int number = 0;
    // A kept one that can no longer be dealt (a damaged bundle, a smaller catalogue) is drawn anew.
    if (!nextStage.empty() && TakeNextStage(key, number)) {
        nextStage = key + "_" + std::to_string(number);
        return nextStage;
    }
    if (!DrawGameStage(key, number)) return {};
    nextStage = key + "_" + std::to_string(number);
    if (DataFilesArrive()) PrefsStore::Current().SetString(kNextStageKey, nextStage);
    return nextStage;
}

bool UIFactory::TakeNextStage(std::string& key, int& number) {
    const std::string next = std::exchange(nextStage, std::string());
    const size_t bar = next.rfind('_');
    if (bar == std::string::npos) return false;
    auto count = stageDic.find(next.substr(0, bar));
    const int n = std::atoi(next.c_str() + bar + 1);
    if (count == stageDic.end() || n < 1 || n > count->second || unplayableStages.contains(next))
        return false;
    key = count->first;
    number = n;
    return true;
}

std::string UIFactory::DailyStageBundle(int day, int level) {
    return "normal_" +
           std::to_string(static_cast<int>(static_cast<uint32_t>(day) * static_cast<uint32_t>(level)));
}

std::array<TemplatePtr, 2> UIFactory::GetGameStage() {
    // Every stage that fails is left out, so this ends within one try per stage.
    std::string key;
    int number = 0;
    while (TakeNextStage(key, number) || DrawGameStage(key, number)) {
        std::array<TemplatePtr, 2> stage = LoadStage(key, number);
        if (stage[0]) {
            PictureHistory history = PictureHistory::Load();
            history.Add(key + "_" + std::to_string(number));
            if (DataFilesArrive()) {
                // The next one is fetched while this one is played.
                PrefsStore::Current().SetString(kNextStageKey, "");
                if (std::string next = NextGameStage(); !next.empty()) FetchDataFile(next + ".ab");
            }
            return stage;
        }
    }
    LogError("no main-mode stage can be played: every stage bundle is missing or damaged");
    return {};
}

std::array<TemplatePtr, 2> UIFactory::GetDailyStage(int day, int level) {
    // A 32-bit product, as the stage numbers are.
    const int n = static_cast<int>(static_cast<uint32_t>(day) * static_cast<uint32_t>(level));
    // The day's next pair is fetched while this one is played.
    if (DataFilesArrive() && level < kDailyPairs) FetchDataFile(DailyStageBundle(day, level + 1) + ".ab");
    if (!unplayableStages.contains("normal_" + std::to_string(n))) {
        std::array<TemplatePtr, 2> stage = LoadStage("normal", n);
        if (stage[0]) return stage;
    }
    auto daysOwn = [day](int m) {
        for (int pair = 1; pair <= kDailyPairs; ++pair)
            if (static_cast<int64_t>(day) * pair == m) return true;
        return false;
    };
    const int from = n >= 1 && n <= kDailyStages ? n : 0;
    for (int step = 1; step < kDailyStages + (from == 0); ++step) {
        const int m = (from - 1 + step + kDailyStages) % kDailyStages + 1;
        if (daysOwn(m) || unplayableStages.contains("normal_" + std::to_string(m))) continue;
        std::array<TemplatePtr, 2> stage = LoadStage("normal", m);
        if (stage[0]) {
            LogInfo("daily stage normal_" + std::to_string(m) + " is played in place of normal_" +
                    std::to_string(n));
            return stage;
        }
    }
    LogError("no daily stage can be played: every stage bundle is missing or damaged");
    return {};
}

void UIFactory::ShowAdTip() {
    if (Node* tip = _adTip.get()) tip->SetActive(true);
}

}  // namespace ts
