/*
 * Tells whether a data file can be read yet, in one of two ways chosen at build time. Under
 * Emscripten each question goes to the page's JavaScript; elsewhere the answer comes from a table
 * that HoldDataFile fills and RetryDataFile changes.
 */
#include "platform/assets/DataFetch.h"

#include <map>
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
    // The std::string copy supplies the terminating zero UTF8ToString relies on; a string_view may
    // lack one.
    switch (ts_data_state(std::string(name).c_str(), 1)) {
        case 0:
            return DataFetch::Here;
        case 2:
            return DataFetch::Failed;
        // Both 1 and 3 land here, so a file in a package still coming reads as Fetching.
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

void HoldDataFile(std::string_view, DataFetch) {}
#else
namespace {

// The transparent std::less<> lets find() take a string_view without building a string.
std::map<std::string, DataFetch, std::less<> >& Held() {
    static std::map<std::string, DataFetch, std::less<> > held;
    return held;
}

}  // namespace

DataFetch FetchDataFile(std::string_view name) {
    const auto it = Held().find(name);
    return it == Held().end() ? DataFetch::Here : it->second;
}

void RetryDataFile(std::string_view name) {
    // A name not held stays absent, thus Here.
    if (const auto it = Held().find(name); it != Held().end() && it->second == DataFetch::Failed)
        it->second = DataFetch::Fetching;
}

void HoldDataFile(std::string_view name, DataFetch state) {
    // Here is stored as absence, matching FetchDataFile's default.
    if (state == DataFetch::Here)
        Held().erase(std::string(name));
    else
        Held()[std::string(name)] = state;
}

bool DataFileComesLater(std::string_view) {
    return false;
}

bool DataFilesArrive() {
    return false;
}
#endif

}  // namespace ts
