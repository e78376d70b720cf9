/*
 * Plays stages by tapping nodes and reading the live panel back to see what the taps achieved. Run
 * opens the stage screen and sets panel_, which the other steps rely on, then calls PlayStage and
 * LeaveWin for each stage. PlayStage spends each turn on one action, and the StageReport it fills
 * also steers later turns, besides supplying the printed line. A false result means stuck or
 * window closed and travels up to Run, which returns 1. After each win, Run compares the picture
 * cache with a baseline from the first stage.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/assets/AssetBundles.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "play/GuideManager.h"
#include "play/LevelItem.h"
#include "play/ZelGamePanel.h"

namespace ts {
namespace {

// A spot counts as found once the image on its own button is pure white. A null button or one
// without an Image reads as not found.
bool Found(const Button* spot) {
    const Image* image = spot ? spot->node()->GetComponent<Image>() : nullptr;
    return image && image->color() == Color::White();
}

// Distinct pictures shown under a node (the stage pair), and the name of the stage they come from.
size_t PicturesUnder(const Node* node, std::set<const Sprite*>& seen) {
    // The set removes duplicates, so a sprite used by both pictures of the pair counts once.
    // Inactive nodes are not filtered out.
    for (const auto& c : node->components())
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->sprite())
            seen.insert(image->sprite().get());
    for (const auto& child : node->children()) PicturesUnder(child.get(), seen);
    return seen.size();
}

std::string StageName(const LevelItem* picture) {
    // The plain picture is "<category>_<n>_plain" in the bundle "<category>_<n>.ab".
    const Image* image = picture ? picture->node()->GetComponent<Image>() : nullptr;
    if (!image || !image->sprite()) return "?";
    // For example "x/food_12_plain" loses its folder, then its tail, and gives "food_12".
    std::string name = image->sprite()->name;
    if (size_t slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (size_t tail = name.rfind("_plain"); tail != std::string::npos) name = name.substr(0, tail);
    return name;
}

}  // namespace

Autoplay::Autoplay(GameLoop& loop, std::ostream& out, Settings settings)
    : AutoPlayer(loop, out, settings.seed, settings.realTime, settings.quitRequested),
      settings_(std::move(settings)) {}

// Taps a random point of the second picture that lies clear of its spots. If 40 draws all land
// near a spot, nothing is tapped or counted and the stage simply goes on.
bool Autoplay::Miss(StageReport& report) {
    LevelItem* picture = panel_->item2.get();
    Vec2 pc[4];
    picture->node()->WorldCorners(pc);
    for (int attempt = 0; attempt < 40; ++attempt) {
        // Pause only supplies a random fraction here, and nothing waits. With corners at x 100 and
        // 500, a draw of 0.25 gives x = 200; the range 0.08 to 0.92 keeps the tap off the
        // picture's edges.
        const Vec2 p{static_cast<float>(pc[0].x + (pc[2].x - pc[0].x) * Pause(0.08, 0.92)),
                     static_cast<float>(pc[0].y + (pc[2].y - pc[0].y) * Pause(0.08, 0.92))};
        bool clear = true;
        for (const Ref<Button>& b : picture->buttons) {
            Vec2 c[4];
            b->node()->WorldCorners(c);
            // Corners 0 and 2 are used as the low and high ends of the box. A button from x 300 to
            // 360 blocks 270 to 390, and the same margin applies in y.
            if (p.x > c[0].x - 30 && p.x < c[2].x + 30 && p.y > c[0].y - 30 && p.y < c[2].y + 30)
                clear = false;
        }
        if (!clear) continue;
        TapAt(p);
        ++report.misses;
        return Wait(Pause(0.4, 1.0));
    }
    return true;
}

// Asks for the hint and judges by the guide's mask and target whether it was granted. Without them
// the result is still true and report.hints stays 0, so PlayStage may ask again in a later turn.
bool Autoplay::Hint(StageReport& report) {
    Tap(panel_->tipButton->node());
    if (!ServeAd()) return false;
    GuideManager* guide = panel_->_guide.get();
    if (!guide || !guide->IsMask() || !guide->target) return true;  // no video, or no reward
    ++report.hints;
    // Watch the hole close, then tap the spot through it.
    if (!Wait(Pause(0.6, 1.2))) return false;
    Tap(guide->target->node());
    return Wait(Pause(0.5, 1.0));
}

// Open spots are read from the first picture, but the tap may go to either one. This relies on
// both button lists having the same order, since one index serves both.
bool Autoplay::FindOne() {
    std::vector<size_t> open;
    LevelItem* plain = panel_->item1.get();
    for (size_t i = 0; i < plain->buttons.size(); ++i)
        if (!Found(plain->buttons[i].get())) open.push_back(i);
    if (open.empty()) return true;
    // The distribution includes its upper bound, hence size() - 1. The empty check above has to
    // come first, as 0 - 1 would wrap round to a huge index.
    const size_t pick = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng_)];
    LevelItem* picture = Chance(0.5) ? plain : panel_->item2.get();
    Tap(picture->buttons[pick]->node());
    return Wait(0.45);  // the find is counted when its animation ends
}

// Tries for extra time first and falls back to a replay. Either way the matching counter goes up,
// which stops PlayStage from letting the clock run out on purpose again in this stage.
bool Autoplay::GameOver(StageReport& report) {
    Node* over = panel_->overGo.get();
    if (!Wait(Pause(0.8, 1.5))) return false;
    Tap(over->Find("window/AddTime"));
    if (!ServeAd()) return false;
    // The window having closed is the sign that the extra time was granted.
    if (!over->activeSelf()) {
        ++report.extraTime;
        return Wait(0.3);
    }
    // No reward: play the pair again.
    Tap(over->Find("window/Again"));
    ++report.replays;
    if (!ServeAd()) return false;
    return Wait(1.0);
}

// Returns true only when the panel's own count reaches the number of differences. Whether to run
// out the clock and whether to want a hint are drawn once per stage, not per turn.
bool Autoplay::PlayStage(StageReport& report) {
    // Progress is read from the game rather than from the taps made, so a tap that did not
    // register is made up for by a later turn.
    const auto counted = [this] { return panel_->itemIndex; };
    const int differences = static_cast<int>(panel_->item1->buttons.size());
    report.differences = differences;
    report.stage = StageName(panel_->item1.get());
    const bool runOut = Chance(0.12);
    const bool wantHint = Chance(0.25);
    const double start = Time::Now();
    // The limit of 200 turns ends a stage whose count never completes; Run then reports it as
    // stuck.
    for (int guard = 0; guard < 200 && counted() < differences; ++guard) {
        if (panel_->overGo->activeSelf()) {
            if (!GameOver(report)) return false;
            continue;
        }
        // Before the last difference, some stages are left until the clock runs out.
        if (runOut && counted() == differences - 1 && report.extraTime == 0 && report.replays == 0) {
            // With 5 differences this waits at a count of 4. The 5 seconds on top of gameTime
            // leave room for the window to appear, and the next turn hands over to GameOver.
            if (!WaitUntil([this] { return panel_->overGo->activeSelf(); }, panel_->gameTime + 5.0))
                return false;
            continue;
        }
        if (!Wait(Pause(0.7, 2.2))) return false;
        if (Chance(0.1)) {
            if (!Miss(report)) return false;
            continue;
        }
        if (Chance(0.03)) {  // a look at the pause window now and then
            // A frame runs after the press and another after the release, so the game gets to see
            // them as two separate events.
            loop_.input().KeyDown(kBackKey);
            Frame();
            loop_.input().KeyUp(kBackKey);
            Frame();
            if (!ServeAd() || !Wait(Pause(0.6, 1.2))) return false;
            Tap(panel_->pauseGo->Find("window/Continue"));
            if (!Wait(0.5)) return false;
            continue;
        }
        // The 0.4 chance spreads the request over the stage's turns, and hints == 0 keeps it to
        // one granted hint.
        if (wantHint && report.hints == 0 && Chance(0.4)) {
            if (!Hint(report)) return false;
            continue;
        }
        if (!FindOne()) return false;
    }
    report.seconds = Time::Now() - start;
    return counted() >= differences;
}

bool Autoplay::LeaveWin() {
    Node* win = panel_->winGo.get();
    Node* next = win ? win->Find("window/Continue") : nullptr;
    if (!next || !WaitUntil([win] { return win->activeSelf(); }, 3)) return false;
    // The win window can be active before its button is, so the button gets a wait of its own
    // before it is tapped.
    if (!WaitUntil([next] { return next->activeInHierarchy(); }, 5)) return false;
    // The first win also offers the rating prompt a second later; a player closes it.
    if (!Wait(1.3)) return false;
    if (Node* rate = win->Find("RateWindow(Clone)"); rate && rate->activeSelf()) {
        Wait(0.5);
        Tap(rate->Find("window/Close"));
        Wait(0.6);
    }
    Tap(next);
    if (!ServeAd()) return false;
    return Wait(0.8);  // the fade, and the old pair's release
}

int Autoplay::Run() {
    // Must live for the whole run: errors refers to its counter, so the closing lines see what was
    // logged up to then.
    const ErrorCount logged;
    const int& errors = logged.errors;

    if (!Wait(1) || !Tap(Find("Canvas/MenuPanel(Clone)/Start")) || !Wait(1.2)) return 1;
    if (!ServeAd()) return 1;
    panel_ = FindObjectOfType<ZelGamePanel>();
    if (!panel_ || !panel_->item1) {
        out_ << "autoplay: the stage screen did not open\n";
        return 1;
    }

    double memoryAt10 = 0, memoryNow = 0;
    // A negative value means no baseline yet; the first stage's count replaces it.
    long baseline = -1;
    bool cacheBack = true;
    for (int k = 1; k <= settings_.stages; ++k) {
        // A stage that cannot be dealt closes the stage screen (or leaves it without pictures).
        if (!panel_ || !panel_->item1 || !panel_->item2) {
            out_ << "autoplay: no stage was dealt for stage " << k << "\n";
            return 1;
        }
        StageReport report;
        if (!PlayStage(report) || !LeaveWin()) {
            // Closing the window also ends up here, but it is not reported as being stuck. The
            // exit code is 1 in both cases.
            if (!stopped_) out_ << "autoplay: stuck in stage " << k << " (" << report.stage << ")\n";
            return 1;
        }
        // The next pair is on screen and the old one released: what stays beside the stage on screen
        // must come back to the same count every time.
        std::set<const Sprite*> shown;
        const long stagePictures = static_cast<long>(PicturesUnder(panel_->node()->Find("Stage"), shown));
        const long cached =
            AssetBundles::Current() ? static_cast<long>(AssetBundles::Current()->cacheStats().pictures) : 0;
        // The stage's own pictures are taken off because their number may vary from pair to pair.
        // With 14 cached and 2 on the stage, 12 lie beside it; a later 15 and 2 gives 13, which
        // breaks the baseline and leaves cacheBack false for good.
        const long beside = cached - stagePictures;
        if (baseline < 0) baseline = beside;
        const bool back = beside == baseline;
        cacheBack = cacheBack && back;
        memoryNow = ResidentMegabytes();
        if (k == 10) memoryAt10 = memoryNow;

        // The line is put together in its own stream, so its number format does not leak into
        // out_.
        std::ostringstream line;
        line << "stage " << k << "/" << settings_.stages << ": " << report.stage << ", " << report.differences
             << " differences in " << std::fixed << std::setprecision(1) << report.seconds << " s";
        if (report.misses) line << ", " << report.misses << (report.misses == 1 ? " miss" : " misses");
        if (report.hints) line << ", hint";
        if (report.extraTime) line << ", extra time";
        if (report.replays) line << ", replayed";
        line << "; memory " << std::setprecision(1) << memoryNow << " MB, picture cache " << cached << " ("
             << stagePictures << " on the stage, " << beside << " beside it"
             << (back ? "" : ", NOT the baseline") << ")";
        out_ << line.str() << std::endl;
    }
    out_ << "autoplay: " << settings_.stages << (settings_.stages == 1 ? " stage" : " stages") << " won, "
         << errors << (errors == 1 ? " error" : " errors") << " logged";
    // After exactly 10 stages both figures are the same reading, so the difference prints as +0.0.
    // The forced plus sign is switched off again because out_ outlives this call.
    if (settings_.stages >= 10)
        out_ << "; memory after stage 10 " << std::fixed << std::setprecision(1) << memoryAt10
             << " MB, after stage " << settings_.stages << " " << memoryNow << " MB (" << std::showpos
             << memoryNow - memoryAt10 << std::noshowpos << " MB)";
    out_ << "; picture cache back to its baseline after every stage: " << (cacheBack ? "yes" : "no")
         << std::endl;
    // Growth in memory is only reported; logged errors and a cache off its baseline are what make
    // a finished run fail.
    return errors == 0 && cacheBack ? 0 : 1;
}

}  // namespace ts
