#include "platform/assets/DataFetch.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side (web/pre.js): 0 here, 1 on its way, 2 failed, 3 in a package still coming.
EM_JS(int, ts_data_state, (const char* name, int fetch),
      { return Module["tsDataState"] ? Module["tsDataState"](UTF8ToString(name), fetch) : 0; });
EM_JS(void, ts_data_retry, (const char* name), {
    if (Module["tsDataRetry"]) Module["tsDataRetry"](UTF8ToString(name));
});
#endif

namespace ts {

#ifdef __EMSCRIPTEN__
DataFetch FetchDataFile(std::string_view name) {
    switch (ts_data_state(std::string(name).c_str(), 1)) {
        case 0:
            return DataFetch::Here;
        case 2:
            return DataFetch::Failed;
        default:
            return DataFetch::Fetching;
    }
}

void RetryDataFile(std::string_view name) {
    ts_data_retry(std::string(name).c_str());
}

bool DataFileComesLater(std::string_view name) {
    return ts_data_state(std::string(name).c_str(), 0) == 3;
}

bool DataFilesArrive() {
    return true;
}
#else
DataFetch FetchDataFile(std::string_view) {
    return DataFetch::Here;
}

void RetryDataFile(std::string_view) {}

bool DataFileComesLater(std::string_view) {
    return false;
}

bool DataFilesArrive() {
    return false;
}
#endif

}  // namespace ts
