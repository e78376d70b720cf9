/*
 * Loads libcurl at run time and fills a table of its functions for the HTTP client and the address
 * check. The whole job runs inside the initializer of one static, so it happens once, and a
 * failure stays null for the rest of the process. The library is never closed, which keeps the
 * pointers valid.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "platform/log/Log.h"

namespace ts {

const Curl* CurlLibrary() {
    static const Curl* const api = []() -> const Curl* {
        static Curl c;
        void* lib = nullptr;
        // The versioned name goes first; the plain one is tried only when that fails to load.
        for (const char* name : {"libcurl.so.4", "libcurl.so"})
            if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        if (!lib) {
            const char* why = dlerror();
            LogError(std::string("Http: cannot load libcurl (libcurl.so.4, libcurl.so): ") +
                     (why ? why : "?"));
            return nullptr;
        }
        // Loading goes on after a missing symbol, so the log names every one that is lacking.
        bool all = true;
        auto load = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, symbol));
            if (!fn) {
                LogError(std::string("Http: libcurl lacks ") + symbol);
                all = false;
            }
        };
        load(c.global_init, "curl_global_init");
        load(c.easy_init, "curl_easy_init");
        load(c.easy_cleanup, "curl_easy_cleanup");
        load(c.easy_setopt, "curl_easy_setopt");
        load(c.easy_getinfo, "curl_easy_getinfo");
        load(c.easy_strerror, "curl_easy_strerror");
        load(c.multi_init, "curl_multi_init");
        load(c.multi_cleanup, "curl_multi_cleanup");
        load(c.multi_add_handle, "curl_multi_add_handle");
        load(c.multi_remove_handle, "curl_multi_remove_handle");
        load(c.multi_perform, "curl_multi_perform");
        load(c.multi_info_read, "curl_multi_info_read");
        load(c.url, "curl_url");
        load(c.url_cleanup, "curl_url_cleanup");
        load(c.url_set, "curl_url_set");
        load(c.url_get, "curl_url_get");
        load(c.free, "curl_free");
        if (!all) return nullptr;
        // Runs before the table is handed out, so no caller can reach another curl function ahead
        // of it.
        c.global_init(CURL_GLOBAL_DEFAULT);
        return &c;
    }();
    return api;
}

}  // namespace ts
