// Feeds arbitrary text to the layout loader as a template or an array of templates, with every
// component type of the game registered: whatever the text, building and destroying the tree must
// neither crash nor leak, and every problem goes to the issue sink.
#include "app/GameComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/LayoutLoader.h"
#include "platform/assets/Pictures.h"
#include "platform/json/Json.h"
#include "platform/scene/Node.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::QuietLog();
    static ts::ComponentRegistry& registry = *[] {
        auto* r = new ts::ComponentRegistry;
        ts::RegisterGameComponents(*r);
        return r;
    }();
    const ts::Json doc = ts::ParseJson(ts::fuzz::Text(data, size), "fuzz layout", ts::kBundleDocumentCap);
    ts::LayoutLoader loader(registry);
    loader.SetIssueSink([](const ts::LayoutIssue&) {});
    const ts::LayoutSite site{"fuzz.json", "", ""};
    auto pictures = [](std::string_view name) { return ts::MakePlaceholderSprite(std::string(name)); };
    if (doc.is_array()) {
        ts::Node container("Container");
        loader.BuildChildren(container, doc, site, pictures);
    } else {
        std::unique_ptr<ts::Node> node = loader.Build(doc, site, pictures);
    }
    return 0;
}
