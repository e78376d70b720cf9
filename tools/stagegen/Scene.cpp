/*
 * Keeps the table of object kinds and paints scenes through it. An item carries only a kind id,
 * which is an index into the registry, and DrawItem uses it to find the draw function. Render
 * paints the backdrop, then the items in list order, so later ones cover earlier ones. Kinds have
 * to be registered before a lookup or a drawing needs them.
 */
#include "Scene.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace ts::stagegen {

namespace {
std::vector<KindInfo>& Registry() {
    static std::vector<KindInfo> kinds;
    return kinds;
}
std::map<std::string, int>& Names() {
    static std::map<std::string, int> names;
    return names;
}
}  // namespace

int AddKind(KindInfo info) {
    auto& reg = Registry();
    // Checked before either table changes, so a refused name leaves both as they were.
    if (Names().count(info.name)) throw std::runtime_error("kind registered twice: " + info.name);
    const int id = static_cast<int>(reg.size());
    Names()[info.name] = id;
    reg.push_back(std::move(info));
    return id;
}

const KindInfo& KindOf(int kind) {
    // An item's default kind of -1 turns into a huge index, so at() throws. The reference goes
    // stale if a later AddKind makes the vector grow.
    return Registry().at(static_cast<size_t>(kind));
}

int KindId(const std::string& name) {
    auto it = Names().find(name);
    if (it == Names().end()) throw std::runtime_error("unknown object kind " + name);
    return it->second;
}

std::vector<int> KindGroup(const std::string& group) {
    std::vector<int> out;
    // Otherwise the kinds that name no group would count as one group.
    if (group.empty()) return out;
    const auto& reg = Registry();
    for (size_t i = 0; i < reg.size(); ++i)
        if (reg[i].group == group) out.push_back(static_cast<int>(i));
    return out;
}

double DepthScale(const Scene& scene, double y) {
    if (scene.horizon <= 0 || scene.horizon >= scene.height) return 1;
    // Full size a little above the bottom edge, where most of the near things stand.
    const double t = std::clamp((y - scene.horizon) / (0.85 * (scene.height - scene.horizon)), 0.0, 1.1);
    // With horizon 170, height 570 and farScale 0.5, y = 170 gives 0.5, y = 510 gives 1, and y =
    // 570 is clamped to t = 1.1, giving 1.05.
    return scene.farScale + (1 - scene.farScale) * t;
}

Box Bounds(const Item& it) {
    return Box{it.x - it.w / 2 - it.margin, it.y - it.h - it.margin, it.x + it.w / 2 + it.margin,
               it.y + it.margin};
}

Box Unite(const Box& a, const Box& b) {
    // An empty box must not pull the union towards its own corner, such as the default 0, 0.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int VisibleObjects(const Scene& scene) {
    int n = 0;
    for (const auto& it : scene.items) n += it.hidden ? 0 : 1;
    return n;
}

void DrawItem(Painter& p, const Item& it) {
    if (it.hidden) return;
    Local local(p.cr, it.x, it.y, 1, it.flip);
    KindOf(it.kind).draw(p, it);
}

void Render(const Scene& scene, cairo_surface_t* surface, int ox, int oy, double scale) {
    cairo_t* cr = cairo_create(surface);
    // Scene point x lands on pixel (x - ox) * scale, so the offsets are in scene units.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -ox, -oy);
    const double cx0 = ox, cy0 = oy;
    const double cx1 = ox + cairo_image_surface_get_width(surface) / scale;
    const double cy1 = oy + cairo_image_surface_get_height(surface) / scale;
    cairo_rectangle(cr, cx0, cy0, cx1 - cx0, cy1 - cy0);
    cairo_clip(cr);
    Painter p(cr);
    if (scene.backdrop) {
        cairo_save(cr);
        scene.backdrop(p);
        cairo_restore(cr);
    }
    for (const auto& it : scene.items) {
        if (it.hidden) continue;
        // The margin must cover all that the item paints, or a partial render loses what a full
        // one shows.
        const Box b = Bounds(it);
        // Objects wholly outside the region cannot touch it; skipping them keeps partial renders cheap.
        if (b.x1 < cx0 || b.x0 > cx1 || b.y1 < cy0 || b.y0 > cy1) continue;
        cairo_save(cr);
        DrawItem(p, it);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

}  // namespace ts::stagegen
