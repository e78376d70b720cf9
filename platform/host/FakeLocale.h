#pragma once
// A locale for tests: reports whatever language it was given.
#include "platform/host/Locale.h"

namespace ts {

class FakeLocale : public Locale {
public:
    explicit FakeLocale(DeviceLanguage language = DeviceLanguage::English) : language_(language) {}
    DeviceLanguage Language() override {
        ++reads_;
        return language_;
    }
    void Set(DeviceLanguage language) { language_ = language; }
    int Reads() const { return reads_; }

private:
    DeviceLanguage language_;
    int reads_ = 0;
};

}  // namespace ts
