#include "app/BrowserProbe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <sstream>
#include <string>

#include "platform/json/Json.h"
#include "platform/render/Renderer.h"

namespace ts {
namespace {

DriverServices gServices;
bool gInstalled = false;
std::string gAnswer;  // the last answer, valid until the next call

const char* Answer(const Json& j) {
    // Text from the game may hold broken UTF-8 (a dump of outside text): replaced, never thrown over.
    gAnswer = j.dump(-1, ' ', false, ts::Json::error_handler_t::replace);
    return gAnswer.c_str();
}

}  // namespace

void InstallBrowserProbe(const DriverServices& services) {
    gServices = services;
    gInstalled = true;
}

}  // namespace ts

using ts::gInstalled;
using ts::gServices;

// A canvas point (as the driver's dump gives them) in page (CSS) pixels: {"x":..,"y":..}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ts_probe_page_point(float x, float y) {
    if (!gInstalled) return ts::Answer({{"x", nullptr}, {"y", nullptr}});
    // Window to canvas is a scale and an offset per axis: read off two points, then inverted.
    const ts::Vec2 c0 = gServices.renderer->WindowToCanvas({0, 0});
    const ts::Vec2 c1 = gServices.renderer->WindowToCanvas({1, 1});
    return ts::Answer({{"x", (x - c0.x) / (c1.x - c0.x)}, {"y", (y - c0.y) / (c1.y - c0.y)}});
}

// Runs driver lines that only look (expect ..., dump): {"rc":0,"out":"...","err":"..."}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ts_probe_check(const char* script) {
    if (!gInstalled) return ts::Answer({{"rc", 2}, {"err", "the game has not started"}});
    std::ostringstream out, err;
    ts::Driver driver(gServices, out, err);
    const int rc = driver.Run(script, "page");
    return ts::Answer({{"rc", rc}, {"out", out.str()}, {"err", err.str()}});
}
#else
namespace ts {
void InstallBrowserProbe(const DriverServices&) {}
}  // namespace ts
#endif
