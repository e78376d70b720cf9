#pragma once
// The cross-promotion button: a button with an image and a child image "Image" that fetches a small
// promotion record from a web page and, when the record says so, shows a downloaded icon that opens
// the record's link when tapped. It runs by itself when its node is created: invisible and still until
// an icon arrives, then shown and pulsing.
//
// The page and the icon come from outside and are treated as hostile: the client fetches only https
// (plain http only on this machine, for tests), both requests are capped in size and in time, the link
// is opened only when it is an http or https address, and the icon's size is checked before it is
// shown. Anything else is logged and ignored, and the button stays invisible. With no promotion address
// set (the build's default) nothing is requested at all.
//
// The page body is plain text split at every "$"; the fourth piece is the record, a JSON object in which
// every "&quot;" stands for a double quote: {"show": "true", "link": "https://...", "icon": "https://..."}.
#include <optional>
#include <string>
#include <string_view>

#include "BuildSettings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace ts {

class Image;

class PushAdButton : public Cloneable<PushAdButton> {
public:
    struct Record {
        bool show = false;
        std::string link;
        std::string icon;
    };

    // Where the record is fetched from; empty: no request, the button stays hidden. The build's setting
    // unless replaced (tests).
    static inline std::string pageUrl{build::kPromotionUrl};

    // The record is small: a longer page is not ours.
    static constexpr size_t kMaxPageBytes = 64 * 1024;
    // The button is small too: a larger icon is refused rather than scaled down.
    static constexpr int kMaxIconSide = 512;
    // Game seconds to wait for each answer before giving up (the client has its own, longer limits).
    static constexpr float kRequestSeconds = 15.f;
    // How much of a page goes into the log.
    static constexpr size_t kLoggedBodyBytes = 300;

    // The record of a page body, or nothing (with the reason in `why`) when the body has fewer than four
    // "$"-separated pieces or the fourth is not a JSON object.
    static std::optional<Record> ParseRecord(std::string_view body, std::string* why = nullptr);
    // "show" by its text: "true" and "false" in any letter case, any other non-empty text true, empty false.
    static bool ShowFromText(std::string_view text);
    // A link the button may open: an http or https address that OpenUrl accepts.
    static bool IsPromotionLink(std::string_view link, std::string* why = nullptr);

    // The link the button opens once a record said to show it; empty before.
    const std::string& link() const { return _link; }

protected:
    void Start() override;
    void Update() override;

private:
    Routine FetchRecord();
    Routine FetchIcon(std::string url);
    void SetVisible(bool visible);
    void SetPulsing(bool on);
    Image* ChildImage() const;

    RunState<std::string> _link;
    RunState<Sequence> _pulse;
    // The requests in flight: the client is polled while one of them waits.
    RunState<HttpHandle> _pageRequest;
    RunState<HttpHandle> _iconRequest;
};

}  // namespace ts
