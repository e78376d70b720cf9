/*
 * Plays the mini-games by reading each game's screen and tapping its nodes. Run opens the hub and
 * goes through Games() once per round; PlayGame opens one screen and calls Step until the game
 * ends, and Step picks the player function for that name. A player function looks at the board as
 * it is now, then makes one move or waits briefly, so what it must remember between calls, such as
 * glows, earlier pictures or a rhythm, is kept in members. False means stuck or window closed and
 * ends the run.
 */
#include "app/AutoplayMini.h"

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "achievements/AchieveCompletePanel.h"
#include "core/base/Common.h"
#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/MiniGame_Frame.h"
#include "minigames/MiniGame_ResultPanel.h"
#include "minigames/attention/MiniGame_AttentionGame.h"
#include "minigames/gradientmemory/MiniGame_GradientMemoryGame.h"
#include "minigames/imageattention/MiniGame_ImageAttentionGame.h"
#include "minigames/logic/MiniGame_LogicGame.h"
#include "minigames/memory/MiniGame_MemoryGame.h"
#include "minigames/memory/MiniGame_MemoryItem.h"
#include "minigames/number/MiniGame_NumberGame.h"
#include "minigames/rhythm/MiniGame_RhythmGame.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts {

using namespace MiniGame;

namespace {

// Lists the direct children that are active and not already marked for destruction, in child
// order. A null parent gives an empty list, which the callers treat as a board that is not ready.
std::vector<Node*> Live(const Node* parent) {
    std::vector<Node*> out;
    if (parent)
        for (const auto& child : parent->children())
            if (!child->isDying() && child->activeSelf()) out.push_back(child.get());
    return out;
}

// An empty path means the node itself. A null node or a path that leads nowhere gives null.
const Image* ImageAt(const Node* node, std::string_view path = {}) {
    const Node* n = path.empty() ? node : (node ? node->Find(path) : nullptr);
    return n ? n->GetComponent<Image>() : nullptr;
}

// The pointer serves only as an identity to compare: two tiles show the same picture when they
// share one sprite object. Tiles without a picture all give null and so compare equal.
const void* PictureAt(const Node* node, std::string_view path) {
    const Image* image = ImageAt(node, path);
    return image ? image->sprite().get() : nullptr;
}

// A tile at any scale other than 1 is taken to be still animating, and the players hold their taps
// until it settles.
bool AtRest(const Node* tile) {
    return tile->localScale() == Vec3{1, 1, 1};
}

// A tile or button coloured away from white (a glow or a flash), not merely fading in.
bool Lit(const Node* node) {
    const Image* image = ImageAt(node);
    if (!image) return false;
    const Color c = image->color();
    // Opaque white (1, 1, 1) is not lit, while an opaque (1, 0.8, 0.2) is, because green is below
    // 0.97. The same colour at alpha 0.5 is not, which keeps fades out.
    return c.a > 0.95f && (c.r < 0.97f || c.g < 0.97f || c.b < 0.97f);
}

}  // namespace

const std::vector<std::string>& AutoplayMini::Games() {
    // Copied once on first use, so the returned reference stays valid for the rest of the program.
    static const std::vector<std::string> games(Common::GetMiniGameNames().begin(),
                                                Common::GetMiniGameNames().end());
    return games;
}

AutoplayMini::AutoplayMini(GameLoop& loop, std::ostream& out, Settings settings)
    : AutoPlayer(loop, out, settings.seed, settings.realTime, settings.quitRequested),
      settings_(std::move(settings)) {}

bool AutoplayMini::PlayTap(Node* target) {
    // A game can end during the pause before a tap: its result panel would take the tap.
    if (!current_ || current_->Ended()) return false;
    return Tap(target);
}

// The counters go up only for a tap that was made. A refused tap, for instance because the game
// has just ended, turns into a short wait instead of a failure, so PlayGame's loop can notice the
// end itself.
bool AutoplayMini::Answer(Node* target, bool wrong, GameReport& report) {
    if (!PlayTap(target)) return Wait(0.1);
    ++report.answers;
    report.wrong += wrong ? 1 : 0;
    return true;
}

bool AutoplayMini::AttentionGame(MiniGame_Frame* frame, bool wrong, GameReport& report) {
    auto* screen = static_cast<MiniGame_AttentionGame*>(frame);
    const std::vector<Node*> tiles = Live(screen->_itemParent.get());
    // Tiles still scaling, or a round being settled, would make the comparison below unreliable,
    // so the player looks again a moment later.
    if (screen->_isSettlement || tiles.size() < 2 || !std::all_of(tiles.begin(), tiles.end(), AtRest))
        return Wait(0.1);
    // The two tiles with the same picture, or (wrong) two that differ.
    Node* first = nullptr;
    Node* second = nullptr;
    // Stops at the first pair that fits. For a right answer equal pictures pass (true != false);
    // for a wrong one differing pictures pass (false != true).
    for (size_t i = 0; i < tiles.size() && !second; ++i)
        for (size_t j = i + 1; j < tiles.size() && !second; ++j)
            if ((PictureAt(tiles[i], "Image") == PictureAt(tiles[j], "Image")) != wrong) {
                first = tiles[i];
                second = tiles[j];
            }
    if (!second) return Wait(0.1);
    if (!Wait(Pause(0.3, 0.9))) return false;
    // Only the second tap completes an answer, so the first goes through PlayTap and leaves the
    // counters alone.
    if (!PlayTap(first)) return Wait(0.1);
    if (!Wait(Pause(0.2, 0.5))) return false;
    return Answer(second, wrong, report) && Wait(0.8);
}

bool AutoplayMini::MemoryGame(MiniGame_Frame* frame, bool wrong, GameReport& report) {
    auto* screen = static_cast<MiniGame_MemoryGame*>(frame);
    // Two open cards are a pair the game has yet to resolve, so no third card is tapped.
    if (screen->isAniming || screen->GetMemoryItems().size() >= 2) return Wait(0.1);
    std::vector<MiniGame_MemoryItem*> covered;
    for (Node* card : Live(screen->_itemParent.get()))
        if (auto* item = card->GetComponent<MiniGame_MemoryItem>();
            item && item->GetStatus() == MemoryItemStatus::Cover && AtRest(card))
            covered.push_back(item);
    if (covered.empty()) return Wait(0.1);
    const auto& open = screen->GetMemoryItems();
    if (open.empty() || !open.front()) {
        // The first card of a pair: any covered one (the player remembers the faces from the preview).
        if (!Wait(Pause(0.3, 0.8))) return false;
        return PlayTap(covered[Pick(covered.size())]->node()) || Wait(0.1);
    }
    const SpritePtr face = open.front()->GetSprite();
    MiniGame_MemoryItem* pick = nullptr;
    // Takes the last covered card whose face matches the open one, or for a wrong answer the last
    // that differs.
    for (MiniGame_MemoryItem* item : covered)
        if ((item->GetSprite() == face) != wrong) pick = item;
    // There may be no card of the wanted kind, as when a single covered card is left; any covered
    // one is taken then.
    if (!pick) pick = covered[Pick(covered.size())];
    if (!Wait(Pause(0.3, 0.8))) return false;
    return Answer(pick->node(), wrong, report) && Wait(0.6);
}

bool AutoplayMini::LogicGame(MiniGame_Frame* frame, bool wrong, GameReport& report) {
    auto* screen = static_cast<MiniGame_LogicGame*>(frame);
    if (screen->_isSettlement || !screen->_leftButton || !screen->_rightButton) return Wait(0.1);
    if (!Wait(Pause(0.6, 1.6))) return false;
    // The two infos are read after the pause, so the answer fits the pair on show at the time of
    // the tap.
    const bool share = screen->_leftInfo.Equals(screen->_rightInfo);
    // The left button stands for "equal". It is chosen for an equal pair answered rightly or an
    // unequal pair answered wrongly, and the right button in the other two cases.
    Button* button = share != wrong ? screen->_leftButton.get() : screen->_rightButton.get();
    return Answer(button->node(), wrong, report) && Wait(0.7);
}

bool AutoplayMini::NumberGame(MiniGame_Frame* frame, bool wrong, GameReport& report) {
    auto* screen = static_cast<MiniGame_NumberGame*>(frame);
    // The smallest number still on the board is the one to tap.
    Node* next = nullptr;
    // Starts above any number expected on a tile. With tiles 7, 3, 5 the 7 is taken first, 3
    // pushes it into others, and 5 joins it there, so next is 3 and a wrong answer picks 7 or 5.
    int lowest = 1 << 30;
    std::vector<Node*> others;
    for (Node* tile : Live(screen->_itemParent.get())) {
        const Node* label = tile->Find("Text");
        const auto* text = label ? label->GetComponent<ts::Text>() : nullptr;
        // Tiles shrunk below half size are passed over, so one on its way out is not mistaken for
        // the lowest number.
        if (!text || tile->localScale().x < 0.5f) continue;
        const int n = std::atoi(text->text().c_str());
        if (n < lowest) {
            if (next) others.push_back(next);
            lowest = n;
            next = tile;
        } else {
            others.push_back(tile);
        }
    }
    if (!next) return Wait(0.1);
    Node* target = wrong && !others.empty() ? others[Pick(others.size())] : next;
    if (!AtRest(target)) return Wait(0.05);
    if (!Wait(Pause(0.25, 0.6))) return false;
    // With a single tile left there is nothing wrong to tap, so the right one is tapped and not
    // counted as wrong.
    return Answer(target, wrong && target != next, report);
}

bool AutoplayMini::GradientMemoryGame(MiniGame_Frame* frame, bool wrong, GameReport& report) {
    auto* screen = static_cast<MiniGame_GradientMemoryGame*>(frame);
    const std::vector<Node*> tiles = Live(screen->_itemParent.get());
    // A changed set of tiles means a new board, and glows remembered from the old one no longer
    // apply.
    if (std::vector<const Node*>(tiles.begin(), tiles.end()) != board_) {
        board_.assign(tiles.begin(), tiles.end());
        glowed_.clear();
    }
    if (screen->isAniming) {
        // Watching the glow.
        for (const Node* tile : tiles)
            if (Lit(tile)) glowed_.insert(tile);
        // Advances a single frame at a time, because a longer wait could skip a short glow.
        return Frame();
    }
    std::vector<Node*> targets, plain;
    for (Node* tile : tiles) {
        const auto* item = tile->GetComponent<MiniGame_GradienItem>();
        // Tiles already tapped correctly belong to neither list, so targets shrinks with each
        // right answer until none is left.
        if (!item || item->IsRightClicked()) continue;
        (glowed_.count(tile) ? targets : plain).push_back(tile);
    }
    if (targets.empty()) return Wait(0.1);
    std::vector<Node*>& from = wrong && !plain.empty() ? plain : targets;
    if (!Wait(Pause(0.3, 0.7))) return false;
    return Answer(from[Pick(from.size())], wrong && !plain.empty(), report);
}

bool AutoplayMini::ImageAttentionGame(MiniGame_Frame* frame, bool wrong, GameReport& report) {
    auto* screen = static_cast<MiniGame_ImageAttentionGame*>(frame);
    const std::vector<Node*> tiles = Live(screen->_itemParent.get());
    if (std::vector<const Node*>(tiles.begin(), tiles.end()) != board_) {
        board_.assign(tiles.begin(), tiles.end());
        // Runs before the readiness check below, so a board that arrives during an animation is
        // recorded too. After a board A, B, C and then B, D, E, lastPictures_ holds A, B, C, which
        // makes B the seen tile and D and E the fresh ones.
        lastPictures_ = pictures_;
        pictures_.clear();
        for (const Node* tile : tiles) pictures_.push_back(PictureAt(tile, "Content/Image"));
    }
    if (!screen->isStart || screen->isAniming || tiles.size() != 3 ||
        !std::all_of(tiles.begin(), tiles.end(), AtRest))
        return Wait(0.1);
    // The picture that was also on the board before.
    Node* seen = nullptr;
    std::vector<Node*> fresh;
    for (Node* tile : tiles) {
        const void* p = PictureAt(tile, "Content/Image");
        if (std::find(lastPictures_.begin(), lastPictures_.end(), p) != lastPictures_.end())
            seen = tile;
        else
            fresh.push_back(tile);
    }
    // On the first board there is nothing to compare with, so the choice is a guess.
    if (!seen) seen = tiles[Pick(tiles.size())];
    Node* target = wrong && !fresh.empty() ? fresh[Pick(fresh.size())] : seen;
    if (!Wait(Pause(0.4, 1.0))) return false;
    // After such a guess fresh holds all three tiles, and a wrong pick may land on the guessed
    // tile itself; it is counted as wrong only when the two differ.
    return Answer(target, wrong && target != seen, report) && Wait(0.7);
}

bool AutoplayMini::RhythmGame(MiniGame_Frame* frame, bool wrong, GameReport& report) {
    auto* screen = static_cast<MiniGame_RhythmGame*>(frame);
    const size_t buttons = screen->_buttons.size();
    if (buttons == 0) return Wait(0.1);
    lit_.resize(buttons, false);
    if (screen->isAniming) {
        // Watching the play-back: every button that lights up is the next of the pattern.
        if (!watching_) {
            // The first frame of a play-back starts a new pattern. The present state of the
            // buttons is taken as the starting point, so one that is already lit is not recorded
            // as a flash.
            watching_ = true;
            flashed_.clear();
            tapped_ = 0;
            for (size_t b = 0; b < buttons; ++b)
                lit_[b] = screen->_buttons[b] && Lit(screen->_buttons[b]->node());
        }
        for (size_t b = 0; b < buttons; ++b) {
            const bool lit = screen->_buttons[b] && Lit(screen->_buttons[b]->node());
            // Only the change from dark to lit is recorded. A button that is dark, lit, lit, dark,
            // lit over five frames adds two entries, so a note repeated after a gap is kept.
            if (lit && !lit_[b]) flashed_.push_back(static_cast<int>(b));
            lit_[b] = lit;
        }
        return Frame();
    }
    watching_ = false;
    // The whole pattern has been tapped, or none was seen; the next play-back will fill flashed_
    // again.
    if (tapped_ >= flashed_.size()) return Wait(0.1);
    int pick = flashed_[tapped_];
    // Steps 1 to buttons - 1 places round the ring, so it cannot land on the right button. With 4
    // buttons and pick 2, the draws 0, 1 and 2 give 3, 0 and 1.
    if (wrong) pick = static_cast<int>((static_cast<size_t>(pick) + 1 + Pick(buttons - 1)) % buttons);
    if (!Wait(Pause(0.25, 0.5)) || !screen->_buttons[static_cast<size_t>(pick)]) return false;
    ++tapped_;
    return Answer(screen->_buttons[static_cast<size_t>(pick)]->node(), wrong, report);
}

bool AutoplayMini::Step(const std::string& name, MiniGame_Frame* screen, bool wrong, GameReport& report) {
    // Each catalogue row's player is the member named after the game.
    using Player = bool (AutoplayMini::*)(MiniGame_Frame*, bool, GameReport&);
    struct Row {
        std::string_view name;
        Player play;
    };
// The table is built from the catalogue, so a game added there without a member function of the
// same name here does not compile.
#define TS_MINI_GAME_PLAYER(game, ...) Row{#game, &AutoplayMini::game},
    static constexpr Row kPlayers[] = {TS_MINI_GAMES(TS_MINI_GAME_PLAYER)};
#undef TS_MINI_GAME_PLAYER
    for (const Row& row : kPlayers)
        if (row.name == name) return (this->*row.play)(screen, wrong, report);
    // A name without a row just idles, and PlayGame's own timing ends the game.
    return Wait(0.5);
}

// Closes the achievement popups one after another until none is active. The limit of 20 keeps a
// popup that never goes away from holding up the run.
bool AutoplayMini::CloseAchievements() {
    for (int shown = 0; shown < 20; ++shown) {
        AchieveCompletePanel* popup = FindObjectOfType<AchieveCompletePanel>();
        if (!popup || !popup->node()->activeInHierarchy()) return true;
        if (!Wait(1.6) || !popup->_closeButton || !Tap(popup->_closeButton->node()) || !Wait(0.2))
            return false;
    }
    return true;
}

// Plays one game from its card in the hub back to the hub. The report's time and score are filled
// in only once the game has ended, so after a false result they do not describe a finished game.
bool AutoplayMini::PlayGame(const std::string& name, GameReport& report) {
    Node* hub = Find("Canvas/MiniGamePanel(Clone)");
    Node* card = hub ? hub->Find("Cards/" + name) : nullptr;
    if (!Tap(card) || !ServeAd()) return false;
    // The name links three things: for "NumberGame" the card is "Cards/NumberGame", the screen is
    // "Canvas/NumberGame(Clone)", and Step looks up the same string.
    const std::string screenName = "Canvas/" + name + "(Clone)";
    if (!WaitUntil([&] { return Find(screenName) != nullptr; }, 2) || !Wait(0.4)) return false;
    // The Ref turns empty when the screen is destroyed, which the loop below and the wait after
    // the result panel both depend on.
    Ref<MiniGame_Frame> screen(Find(screenName)->GetComponent<MiniGame_Frame>());
    if (!screen) return false;
    current_ = screen;
    if (screen->GuideShowing()) {
        if (!Wait(Pause(1, 2)) || !Tap(screen->_guide->Find("Button"))) return false;
    }
    // Nothing remembered from the last game may carry over. glowed_ has no line here because
    // emptying board_ makes GradientMemoryGame clear it as soon as it sees tiles.
    board_.clear();
    pictures_.clear();
    lastPictures_.clear();
    watching_ = false;
    flashed_.clear();
    tapped_ = 0;

    // Some games are ended with the end button after a while; the others run out of time.
    const bool endEarly = Chance(0.6);
    const double endAfter = Pause(8, 25);
    const double start = Time::Now();
    while (screen && !screen->Ended()) {
        if (endEarly && Time::Now() - start >= endAfter) {
            if (!Tap(screen->_endButton->node()) || !ServeAd()) return false;
            break;
        }
        // Ten seconds beyond the game's own time without an end counts as stuck.
        if (Time::Now() - start > screen->_gameTime + 10) return false;  // stuck
        if (!Step(name, screen.get(), Chance(0.12), report)) return false;
    }
    if (!screen || !WaitUntil([&] { return screen && screen->Ended(); }, 1)) return false;
    // With endAfter at 20, a game that is over after 15 seconds ended by its clock even though the
    // end button was planned.
    report.byTime = !endEarly || Time::Now() - start < endAfter;
    report.seconds = Time::Now() - start;
    // Read before the result panel's button is tapped, since that tap destroys the screen.
    report.score = screen->_score;
    if (!ServeAd() || !Wait(Pause(0.8, 1.5)) || !screen) return false;
    if (!Tap(screen->_resultPanel->_continuButton->node())) return false;
    // The popups are dealt with only after the screen has gone, so the next game starts from a
    // clear hub.
    if (!WaitUntil([&] { return !screen; }, 2) || !Wait(0.5)) return false;
    return CloseAchievements();
}

// Plays every game once per round and returns 0 only if all were finished and no error was logged.
// The first game that gets stuck ends the run.
int AutoplayMini::Run() {
    const ErrorCount logged;
    const int& errors = logged.errors;

    if (!Wait(1) || !Tap(Find("Canvas/MenuPanel(Clone)/Mini")) || !Wait(0.8)) return 1;
    if (!Find("Canvas/MiniGamePanel(Clone)")) {
        out_ << "autoplay-mini: the mini-game hub did not open\n";
        return 1;
    }
    double afterFirstRound = 0, memoryNow = 0;
    int played = 0;
    for (int round = 1; round <= settings_.rounds; ++round) {
        for (const std::string& name : Games()) {
            GameReport report;
            if (!PlayGame(name, report)) {
                if (!stopped_) out_ << "autoplay-mini: stuck in " << name << " of round " << round << "\n";
                return 1;
            }
            ++played;
            // Freed pages go back to the system first, so the figure follows what is still held
            // rather than where the allocator happens to trim.
#ifndef __EMSCRIPTEN__
            malloc_trim(0);
#endif
            memoryNow = ResidentMegabytes();
            std::ostringstream line;
            line << "round " << round << "/" << settings_.rounds << " " << name << ": score " << report.score
                 << ", " << report.answers << " answers (" << report.wrong << " wrong), "
                 << (report.byTime ? "time ran out" : "ended by the end button") << " after " << std::fixed
                 << std::setprecision(1) << report.seconds << " s; memory " << memoryNow << " MB";
            out_ << line.str() << std::endl;
        }
        // Growth is measured from the end of the first round, when each game has been opened once.
        // With a single round both figures are the same reading and the difference prints as +0.0.
        if (round == 1) afterFirstRound = memoryNow;
    }
    out_ << "autoplay-mini: " << played << " games in " << settings_.rounds
         << (settings_.rounds == 1 ? " round, " : " rounds, ") << errors
         << (errors == 1 ? " error" : " errors") << " logged; memory after the first round " << std::fixed
         << std::setprecision(1) << afterFirstRound << " MB, after the last game " << memoryNow << " MB ("
         << std::showpos << memoryNow - afterFirstRound << std::noshowpos << " MB)" << std::endl;
    // The memory figures are there to be read and do not affect the exit code.
    return errors == 0 ? 0 : 1;
}

}  // namespace ts
