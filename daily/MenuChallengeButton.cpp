/*
 * Compares the date on the platform clock with the stored daily completions and turns the answer
 * into a localised label, once at creation and again whenever it is called by name.
 */
#include "daily/MenuChallengeButton.h"

#include <string>

#include "core/base/TextFit.h"
#include "daily/DailyChallengeData.h"
#include "platform/host/Clock.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {

void MenuChallengeButton::Awake() {
    // Read before the first reload: FitText may shrink the label, and later reloads have to start
    // from the full size.
    if (_statusText) _statusSize = _statusText->fontSize();
    ReloadChallengeStatus();
    if (_dayText) _dayText->SetText(std::to_string(Clock::Current().Today().day));
}

void MenuChallengeButton::ReloadChallengeStatus() {
    const Date today = Clock::Current().Today();
    const bool done = DailyChallengeData::IsDayCompleted(today.year, today.month, today.day);
    if (Text* status = _statusText.get()) {
        status->SetText(Language::GetNativeLanguage(done ? LanguageKey::Daily_ChallengeStatus_Completed
                                                         : LanguageKey::Daily_ChallengeStatus_Start));
        FitText(*status, _statusSize);
    }
}

bool MenuChallengeButton::Invoke(std::string_view method, const Scalar&) {
    // Any other name is refused with false; the argument is not used.
    if (method != "ReloadChallengeStatus") return false;
    ReloadChallengeStatus();
    return true;
}

}  // namespace ts
