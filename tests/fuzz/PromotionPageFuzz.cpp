// The promotion page as the web serves it, untrusted: split at "$", the record unescaped and read
// as JSON, its link checked before anything would open it.
#include <string>

#include "services/PushAdButton.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::QuietLog();
    std::string why;
    if (auto record = ts::PushAdButton::ParseRecord(ts::fuzz::Text(data, size), &why)) {
        (void)ts::PushAdButton::IsPromotionLink(record->link, &why);
        (void)ts::PushAdButton::IsPromotionLink(record->icon, &why);
    }
    return 0;
}
