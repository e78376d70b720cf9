#pragma once
// The shipped language table in one language, for tests of messages a player reads (toasts) that
// run without the rest of the data folder's assets: the data folder's resources become the current
// asset store and the table is read afresh, then dropped again with the store.
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "services/Language.h"

namespace ts::testing {

struct ShippedTexts {
    // `dataDir`: the built data folder (TS_DATA_DIR of the test targets).
    ShippedTexts(DeviceLanguage language, const char* dataDir)
        : previous(AssetBundles::Current()), locale{language} {
        SetDataFolder(dataDir);
        AssetBundles::SetCurrent(&assets);
        Language::Reset();
    }
    ~ShippedTexts() {
        Language::Reset();
        AssetBundles::SetCurrent(previous);
    }
    ShippedTexts(const ShippedTexts&) = delete;
    ShippedTexts& operator=(const ShippedTexts&) = delete;

    ComponentRegistry registry;
    AssetBundles assets{registry};
    AssetBundles* previous;
    FakeLocale locale;
    ScopedCurrent<Locale> useLocale{locale};
};

}  // namespace ts::testing
