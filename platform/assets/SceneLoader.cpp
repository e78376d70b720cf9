#include "platform/assets/SceneLoader.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/assets/DataFolder.h"
#include "platform/log/Log.h"

namespace ts {

size_t LoadScene(std::string_view path, World& world, AssetBundles& assets) {
    const std::string file = DataPath(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError("scene not found: " + file);
        return 0;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const Json doc = ParseJson(text.str(), file, kBundleDocumentCap);
    auto nodes = doc.is_object() ? doc.find("nodes") : doc.end();
    if (!doc.is_object() || nodes == doc.end()) {
        LogError(file + ": expected an object with a \"nodes\" array");
        return 0;
    }
    // Built detached first, so that every field and reference is set before anything wakes.
    Node scene("Scene");
    const LayoutSite site{file, "", "/nodes"};
    size_t added = assets.layouts().BuildChildren(
        scene, *nodes, site, [&assets](std::string_view name) { return assets.LoadPictureResource(name); });
    // All top nodes are in the world before the first one wakes, so an Awake can find the others.
    std::vector<std::pair<Node*, bool>> tops;
    for (const auto& child : scene.children()) tops.emplace_back(child.get(), child->activeSelf());
    for (auto& [node, active] : tops) {
        node->SetActive(false);
        node->SetParent(world.root(), false);
    }
    for (auto& [node, active] : tops)
        if (active) node->SetActive(true);
    return added;
}

}  // namespace ts
