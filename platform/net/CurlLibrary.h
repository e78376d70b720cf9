#pragma once
// libcurl, opened on first use rather than linked: it and the thirty libraries it brings (TLS,
// Kerberos, LDAP, SSH, ...) would cost every start-up their loading and relocation, and a session
// makes its first request long after its first frame, if at all. The browser build fetches
// through the browser and has no libcurl.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

namespace ts {

// The entry points the game uses, named as in libcurl without the "curl_" prefix.
struct Curl {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU*);
    CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
    CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int);
    void (*free)(void*);
};

// The library, loaded and its global state set up on the first call (any thread; later calls are
// cheap); null, logged once with the names tried, when it cannot be loaded or lacks an entry point.
const Curl* CurlLibrary();

}  // namespace ts
#endif
