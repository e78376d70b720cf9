/*
 * Downloads a promotion page, takes a record (show, link, icon) from it, and turns the node into a
 * pulsing button that shows the icon and opens the link. Start runs FetchRecord, which hides the
 * button and, for an accepted record, starts FetchIcon; the button becomes visible only once that
 * routine has a usable sprite, so a failure on the way leaves it hidden. Both routines wait in
 * AnswerWithin while Update polls the HTTP client to move their requests forward.
 */
#include "services/PushAdButton.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/host/UrlOpener.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/net/FetchPolicy.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

constexpr std::string_view kLog = "PushAdButton: ";

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Waits for a request for at most `seconds` of game time. A request still open then is cancelled and
// answers as a timeout; one cut short by the routine ending is cancelled with it.
class AnswerWithin {
public:
    // The request must not be null, as await_ready uses it unchecked. The time limit runs from
    // construction, not from the moment the routine suspends.
    AnswerWithin(HttpHandle request, float seconds)
        : request_(std::move(request)), deadline_(Time::Now() + seconds), seconds_(seconds) {}
    // Not copyable because the destructor cancels: a copy going away would end a request the other
    // is still waiting for.
    AnswerWithin(const AnswerWithin&) = delete;
    AnswerWithin& operator=(const AnswerWithin&) = delete;
    ~AnswerWithin() {
        if (request_ && request_->Pending()) request_->Cancel();
    }

    bool await_ready() const { return !request_->Pending(); }
    void await_suspend(Routine::Handle routine) {
        HttpHandle r = request_;
        const double deadline = deadline_;
        // The condition captures its own handle and deadline, so it doesn't refer back to this
        // object.
        routine.promise().until = [r, deadline] { return !r->Pending() || Time::Now() >= deadline; };
    }
    HttpResult await_resume() {
        // Tested before the deadline is considered, so an answer that arrives in the same frame as
        // the timeout still counts. The result is moved out and can be taken only once.
        if (request_->Done()) return std::move(request_->Result());
        request_->Cancel();
        HttpResult late;
        late.error = HttpError::Timeout;
        late.reason = "no answer within " + std::to_string(static_cast<int>(seconds_)) + " s";
        return late;
    }

private:
    HttpHandle request_;
    double deadline_;
    float seconds_;
};

bool Waiting(const HttpHandle& request) {
    return request && request->Pending();
}

}  // namespace

// Only an empty text or "false" in any letter case hides the promotion; other texts show it, so
// "False" gives false while "0" and "yes" give true.
bool PushAdButton::ShowFromText(std::string_view text) {
    if (text.empty()) return false;
    const std::string lower = Lower(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return true;
}

// Splits the page at each "$" and parses the fourth piece: "a$b$c${...}$d" yields "{...}". The
// record itself therefore can't contain a "$", which would cut it short. On failure the reason
// goes to `why`, which may be null.
std::optional<PushAdButton::Record> PushAdButton::ParseRecord(std::string_view body, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<Record> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::vector<std::string_view> pieces;
    size_t from = 0;
    while (true) {
        const size_t at = body.find('$', from);
        pieces.push_back(
            body.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    if (pieces.size() < 4)
        return fail("the page has " + std::to_string(pieces.size()) +
                    " piece(s) separated by \"$\"; the record is the fourth");
    std::string piece(pieces[3]);
    // The page carries the JSON with its quotes as HTML entities, so {&quot;show&quot;: becomes
    // {"show": before parsing. Other entities stay as they are.
    for (size_t at = piece.find("&quot;"); at != std::string::npos; at = piece.find("&quot;", at + 1))
        piece.replace(at, 6, "\"");
    const Json record = ParseJson(piece, "the promotion record", kPromotionPageCap);
    if (!record.is_object()) return fail("the record is not a JSON object");
    Record r;
    r.show = ShowFromText(JsonMemberText(record, "show"));
    r.link = JsonMemberText(record, "link");
    r.icon = JsonMemberText(record, "icon");
    return r;
}

bool PushAdButton::IsPromotionLink(std::string_view link, std::string* why) {
    const std::string lower = Lower(link.substr(0, 8));
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) {
        if (why) *why = "only http and https links are opened";
        return false;
    }
    return IsOpenableUrl(link, why);
}

void PushAdButton::Start() {
    StartRoutine(FetchRecord());
}

void PushAdButton::Update() {
    // Nothing else in the game uses the network, so the button moves its own requests on.
    if (Waiting(_pageRequest) || Waiting(_iconRequest)) HttpClient::Current().Poll();
}

// Null when there is no child called "Image" or it has no Image component; SetVisible skips it
// then.
Image* PushAdButton::ChildImage() const {
    Node* child = node()->Find("Image");
    return child ? child->GetComponent<Image>() : nullptr;
}

void PushAdButton::SetVisible(bool visible) {
    // An invisible button takes no touches either, so it never hides what is behind it.
    for (Image* image : {node()->GetComponent<Image>(), ChildImage()}) {
        if (!image) continue;
        image->SetColor(visible ? Color::White() : Color{1, 1, 1, 0});
        image->SetRaycastTarget(visible);
    }
    SetPulsing(visible);
}

void PushAdButton::SetPulsing(bool on) {
    // Only a button that can be seen pulses: a hidden one keeps the game's frames still.
    if (!on) {
        // Killed before the scale is reset, so the pulse can't overwrite the normal size
        // afterwards.
        if (_pulse->IsActive()) _pulse->Kill();
        node()->SetLocalScale({1, 1, 1});
        return;
    }
    // A second sequence would drive the same scale as the one already running.
    if (_pulse->IsActive()) return;
    Ref<Node> self = node();
    // One round goes to 1.1, then 0.9, then back to 1, so the next round starts without a jump.
    _pulse = Sequence::Create()
                 .Append(Tweens::LocalScale(self, 1.1f, 0.5f).SetEase(Ease::Linear))
                 .Append(Tweens::LocalScale(self, 0.9f, 0.5f).SetEase(Ease::Linear))
                 .Append(Tweens::LocalScale(self, 1.f, 0.5f).SetEase(Ease::Linear))
                 .SetLoops(-1);
}

Routine PushAdButton::FetchRecord() {
    const std::string url = pageUrl;
    SetVisible(false);
    if (url.empty()) {
        LogInfo(std::string(kLog) + "no promotion address is set; the button stays hidden");
        co_return;
    }

    _pageRequest = HttpClient::Current().GetText(url, nullptr);
    HttpResult page = co_await AnswerWithin(_pageRequest, kRequestSeconds);
    // Dropping the handle makes Waiting false, so Update stops polling for this request.
    _pageRequest.reset();

    if (page.Ok()) {
        if (page.body.size() > kMaxPageBytes) {
            LogWarning(std::string(kLog) + "the promotion page is " + std::to_string(page.body.size()) +
                       " bytes, more than " + std::to_string(kMaxPageBytes) + "; ignored");
            co_return;
        }
        std::string why;
        std::optional<Record> record = ParseRecord(page.body, &why);
        if (!record) {
            LogWarning(std::string(kLog) + "the promotion page is not a promotion: " + why +
                       "; ignored: " + ForLog(page.body, kLoggedBodyBytes));
            co_return;
        }
        if (record->show) {
            if (!IsPromotionLink(record->link, &why)) {
                LogWarning(std::string(kLog) + "the promotion link " + ForLog(record->link) +
                           " is refused (" + why + "); ignored");
                co_return;
            }
            _link = record->link;
            // The icon loads in its own routine while the listener is added below. Until the icon
            // is in place the button takes no touches, so the link can't be opened early.
            StartRoutine(FetchIcon(record->icon));
            if (Button* button = node()->GetComponent<Button>()) {
                const std::string link = _link;
                button->onClick().AddListener([link] { OpenUrl(link); });
            }
        }
    } else {
        LogWarning(std::string(kLog) + "no promotion record: " + std::string(HttpErrorName(page.error)) +
                   " (" + ForLog(page.reason) + ")");
    }
    // Reached after a failed request, a record with show off, or an accepted one; the refusals
    // above have already returned.
    LogInfo(std::string(kLog) + "promotion page: " + ForLog(page.body, kLoggedBodyBytes));
}

// The address is taken by value because the routine outlives the record it came from; a reference
// would dangle after the first suspension.
Routine PushAdButton::FetchIcon(std::string url) {
    _iconRequest = HttpClient::Current().GetPicture(url, nullptr);
    HttpResult icon = co_await AnswerWithin(_iconRequest, kRequestSeconds);
    _iconRequest.reset();
    if (!icon.Ok() || !icon.picture) {
        LogWarning(std::string(kLog) + "no promotion icon from " + ForLog(url) + ": " +
                   std::string(HttpErrorName(icon.error)) + " (" + ForLog(icon.reason) + ")");
        co_return;
    }
    const int w = icon.picture->w;
    const int h = icon.picture->h;
    // One side over the limit is enough to refuse the icon; a side exactly at kMaxIconSide passes.
    if (w > kMaxIconSide || h > kMaxIconSide) {
        LogWarning(std::string(kLog) + "the promotion icon is " + std::to_string(w) + " x " +
                   std::to_string(h) + ", larger than " + std::to_string(kMaxIconSide) + " x " +
                   std::to_string(kMaxIconSide) + "; ignored");
        co_return;
    }
    // release() gives up the result's ownership of the picture, so its size has to be read before
    // this line.
    SpritePtr sprite = MakeSprite("promotion icon", icon.picture.release());
    if (!sprite) co_return;
    SetVisible(true);
    // Only the node's own image gets the icon; the child made visible along with it keeps its
    // sprite.
    if (Image* image = node()->GetComponent<Image>()) image->SetSprite(std::move(sprite));
}

}  // namespace ts
