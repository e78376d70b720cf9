#pragma once
// The desktop locale: the first of the user's preferred locales as SDL reports them, unless overridden.
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/Locale.h"

namespace ts {

class SdlLocale : public Locale {
public:
    DeviceLanguage Language() override;

    // The first preferred locale as "lang" or "lang_COUNTRY"; empty when the system reports none.
    static std::string SystemTag();

    // Takes a --lang code (see ParseLanguageCode); an unusable code is logged and changes nothing.
    bool SetOverride(std::string_view code);
    void ClearOverride() { override_.reset(); }

private:
    std::optional<DeviceLanguage> override_;
};

}  // namespace ts
