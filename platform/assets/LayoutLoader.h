#pragma once
// Layouts: the JSON form of a node tree (name, active flag, rectangle, components with their
// fields, children) turned into a detached node tree. Component fields are read through each
// component's Reflect, so one declaration serves layouts and Instantiate alike.
//
// References ("@a/b") are resolved after the whole tree is built, against the tree's root: a
// node reference gets the node, a component reference the first component of its type there.
// Nothing here throws. A problem is reported as a LayoutIssue naming the file, the template, the
// JSON location and what is wrong, and loading goes on: an unknown component type is skipped, a bad
// field keeps its default, an unknown member is ignored.
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/assets/ComponentRegistry.h"
#include "platform/json/Json.h"

namespace ts {

struct LayoutIssue {
    enum class Kind { Error, UnknownComponent, UnknownMember };
    Kind kind = Kind::Error;
    std::string file;          // e.g. "ui.ab:templates.json"
    std::string templateName;  // e.g. "MenuPanel"; empty for a scene
    std::string location;      // JSON pointer, e.g. "/templates/0/children/2/components/1/_startButton"
    std::string message;
    std::string ToString() const;
};

// Where a tree comes from, for the issues it raises.
struct LayoutSite {
    std::string file;
    std::string templateName;
    std::string pointer;  // JSON pointer of the node (or of the array of roots)
};

class LayoutLoader {
public:
    // Resolves a picture name of the layout. A missing picture comes back as a placeholder sprite
    // (or null); the loader then reports it with the field's location.
    using PictureSource = std::function<SpritePtr(std::string_view name)>;
    using IssueSink = std::function<void(const LayoutIssue&)>;

    explicit LayoutLoader(const ComponentRegistry& registry);

    const ComponentRegistry& registry() const { return registry_; }
    // Every issue goes to the sink; the default logs it as a warning. An unknown member is reported
    // once per component type and member over the loader's lifetime, so a typo shows without flooding.
    void SetIssueSink(IssueSink sink) { sink_ = std::move(sink); }
    size_t issueCount() const { return issueCount_; }
    // For the layout's owners (a bundle's template index) to report in the same form.
    void Report(LayoutIssue issue);

    // The tree `node` describes, or null when `node` is not a node object at all.
    std::unique_ptr<Node> Build(const Json& node, const LayoutSite& site, const PictureSource& pictures);
    // The nodes of the JSON array `roots` become children of `container`; "@path" resolves under
    // `container`. Returns the number of nodes added.
    size_t BuildChildren(Node& container, const Json& roots, const LayoutSite& site,
                         const PictureSource& pictures);

private:
    friend class LayoutSession;
    bool FirstReportOf(const std::string& key) { return reportedOnce_.insert(key).second; }

    const ComponentRegistry& registry_;
    IssueSink sink_;
    std::set<std::string> reportedOnce_;
    size_t issueCount_ = 0;
};

// Escapes a member name for a JSON pointer ("~" as "~0", "/" as "~1").
std::string JsonPointerToken(std::string_view name);

}  // namespace ts
