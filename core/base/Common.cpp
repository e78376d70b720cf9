/*
 * Turns second counts into zero-padded clock texts, draws a praise text, builds picture nodes and
 * reads the wall clock in whole seconds. The formatters share one scheme: take the largest unit by
 * division, subtract it, and let Padded add a zero where a threshold shows that the number has one
 * digit. Nothing here keeps state between calls.
 */
#include "core/base/Common.h"

#include "core/base/StringFormat.h"
#include "platform/assets/AssetBundles.h"
#include "platform/host/Clock.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

// "0" and the number while it is below the threshold that decides, otherwise the number alone.
std::string Padded(int value, bool pad) {
    return (pad ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string Common::FormatTwoTime(int t) {
    const int m = t / 60;
    const int s = t - 60 * m;
    // For t >= 0, t < 600 means the same as m < 10: 599 gives "09:59" and 600 gives "10:00".
    return FormatString("{0}:{1}", {Padded(m, t < 600), Padded(s, s < 10)});
}

std::string Common::FormatTime(int t) {
    const int h = t / 3600;
    const int r = t - 3600 * h;
    const int m = r / 60;
    const int s = t - 3600 * h - 60 * m;
    return FormatString("{0}:{1}:{2}", {Padded(h, t < 36000), Padded(m, r < 600), Padded(s, s < 10)});
}

// 93784 gives d = 1, h = 26 - 24 = 2, r = 184, m = 3 and s = 4, so "01:02:03:04".
std::string Common::FormatDayTime(int t) {
    const int d = t / 86400;
    const int h = t / 3600 - 24 * d;
    const int r = t - 3600 * h - 86400 * d;
    const int m = r / 60;
    const int s = t - 3600 * h - 60 * m - 86400 * d;
    return FormatString("{0}:{1}:{2}:{3}",
                        {Padded(d, t < 864000), Padded(h, h < 10), Padded(m, r < 600), Padded(s, s < 10)});
}

std::string Common::GetPriseString() {
    const int i = Random::Current().Range(0, static_cast<int>(praiseString.size()));
    return praiseString[static_cast<size_t>(i)];
}

std::unique_ptr<Node> Common::GetObjectGO(const std::string& type) {
    auto node = std::make_unique<Node>("object-" + type);
    Image* image = node->AddComponent<Image>();
    if (AssetBundles* assets = AssetBundles::Current()) {
        image->SetSprite(assets->LoadPictureResource("Object/" + type));
        image->SetNativeSize();
    } else {
        // The caller still gets a node with an Image, only without a sprite.
        LogError("Common.GetObjectGO: no asset store, object-" + type + " has no picture");
    }
    return node;
}

int64_t Common::GetTimeStamp() {
    const int64_t ms = ToWallMilliseconds(Clock::Current().Now());
    int64_t seconds = ms / 1000;
    int64_t rest = ms % 1000;
    if (rest < 0) {  // before 1970: keep the remainder positive so rounding goes the same way
        rest += 1000;
        seconds -= 1;
    }
    // 2500 ms stays 2 and 3500 ms becomes 4; -1300 ms has become -2 and 700 by now, and so gives
    // -1.
    if (rest > 500 || (rest == 500 && (seconds % 2 != 0))) seconds += 1;
    return seconds;
}

}  // namespace ts
