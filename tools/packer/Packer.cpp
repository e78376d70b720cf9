#include "tools/packer/Packer.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/assets/LayoutLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/assets/ZipWriter.h"
#include "tools/packer/Includes.h"
#include "tools/packer/PngShrink.h"

namespace ts::packer {

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

bool LooksLikePng(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    return bytes.size() >= 33 && std::memcmp(bytes.data(), kSignature, 8) == 0 &&
           bytes.compare(12, 4, "IHDR") == 0;
}

using Pictures = std::map<std::string, std::string>;  // archive name ("pics/a.png") -> bytes

void CollectPictures(const std::string& dir, Pictures& out, PackResult& r) {
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, ec), end;
    if (ec) {
        r.problems.push_back(dir + ": cannot read the picture folder: " + ec.message());
        return;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            r.problems.push_back(dir + ": " + ec.message());
            return;
        }
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        std::string bytes;
        if (!ReadFile(it->path(), bytes)) {
            r.problems.push_back(it->path().string() + ": cannot be read");
            continue;
        }
        if (!LooksLikePng(bytes)) {
            r.problems.push_back(it->path().string() + ": not a PNG picture");
            continue;
        }
        out[it->path().lexically_relative(dir).generic_string()] = ShrinkPng(bytes);
    }
}

// Components the packer does not know still get their "@path" strings checked.
void CheckReferencesByShape(const Json& value, const std::string& pointer, const Node& root,
                            const std::string& file, const std::string& templ, PackResult& r) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.empty() || s[0] != '@') return;
        const std::string path = s.substr(1);
        if (path.empty() || root.Find(path)) return;
        LayoutIssue issue{LayoutIssue::Kind::Error, file, templ, pointer,
                          "no node at \"" + s + "\" under \"" + root.name() + "\""};
        r.problems.push_back(issue.ToString());
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            CheckReferencesByShape(value[i], pointer + "/" + std::to_string(i), root, file, templ, r);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            CheckReferencesByShape(it.value(), pointer + "/" + JsonPointerToken(it.key()), root, file, templ,
                                   r);
    }
}

void CheckUnknownComponents(const Json& node, const std::string& pointer, const Node& root,
                            const ComponentRegistry& registry, const std::string& file,
                            const std::string& templ, PackResult& r) {
    if (!node.is_object()) return;
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (size_t i = 0; i < comps->size(); ++i) {
            const Json& c = (*comps)[i];
            auto type = c.is_object() ? c.find("type") : c.end();
            if (type == c.end() || !type->is_string() || registry.Has(type->get_ref<const std::string&>()))
                continue;
            r.unknownTypes.insert(type->get<std::string>());
            CheckReferencesByShape(c, pointer + "/components/" + std::to_string(i), root, file, templ, r);
        }
    }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (size_t i = 0; i < kids->size(); ++i)
            CheckUnknownComponents((*kids)[i], pointer + "/children/" + std::to_string(i), root, registry,
                                   file, templ, r);
}

// Builds every template with the real loader; anything it reports fails the bundle.
void Validate(const Json& doc, const std::string& file, const Pictures& pictures,
              const ComponentRegistry& registry, PackResult& r) {
    auto list = doc.is_object() ? doc.find("templates") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        r.problems.push_back(file + ": expected an object with a \"templates\" array");
        return;
    }
    LayoutLoader loader(registry);
    loader.SetIssueSink([&r](const LayoutIssue& issue) {
        // Unknown types are checked by shape below instead.
        if (issue.kind != LayoutIssue::Kind::UnknownComponent) r.problems.push_back(issue.ToString());
    });
    // The packer only needs to know that a picture is there; decoding is the game's work.
    auto present = std::make_shared<Sprite>();
    auto missing = std::make_shared<Sprite>();
    missing->placeholder = true;
    auto source = [&](std::string_view name) -> SpritePtr {
        std::string entry(name);
        if (entry.size() < 4 || entry.compare(entry.size() - 4, 4, ".png") != 0) entry += ".png";
        return pictures.count(entry) ? present : missing;
    };
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& t = (*list)[i];
        const std::string pointer = "/templates/" + std::to_string(i);
        auto name = t.is_object() ? t.find("name") : t.end();
        if (name == t.end() || !name->is_string()) {
            r.problems.push_back(file + " at " + pointer +
                                 ": a template is a node object with a \"name\" string");
            continue;
        }
        const std::string& n = name->get_ref<const std::string&>();
        if (!names.insert(n).second) {
            r.problems.push_back(file + " at " + pointer + ": a second template named \"" + n + "\"");
            continue;
        }
        std::unique_ptr<Node> root = loader.Build(t, LayoutSite{file, n, pointer}, source);
        if (root) CheckUnknownComponents(t, pointer, *root, registry, file, n, r);
    }
}

PackResult Pack(std::string templatesText, const std::string& file, const fs::path& contentRoot,
                const Pictures& pictures, const ComponentRegistry& registry, PackResult r) {
    Expansion expanded = ExpandLayout(ParseJson(templatesText, file), file, contentRoot);
    if (!expanded.problems.empty()) {
        r.problems.insert(r.problems.end(), expanded.problems.begin(), expanded.problems.end());
        return r;
    }
    // A layout without includes or repeats goes in as written.
    if (expanded.changed)
        templatesText = expanded.doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    Validate(expanded.doc, file, pictures, registry, r);
    if (!r.problems.empty()) return r;
    ZipWriter zip;
    zip.Add("templates.json", templatesText);
    for (const auto& [name, bytes] : pictures) zip.Add(name, bytes);
    std::string error;
    if (!zip.Write(r.archive, error)) {
        r.problems.push_back(file + ": " + error);
        r.archive.clear();
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace

PackResult PackFolder(const std::string& dir, const ComponentRegistry& registry,
                      const std::string& contentRoot) {
    PackResult r;
    const std::string file = (fs::path(dir) / "templates.json").string();
    std::string text;
    if (!ReadFile(file, text)) {
        r.problems.push_back(file + ": missing or unreadable");
        return r;
    }
    Pictures pictures;
    CollectPictures(dir, pictures, r);
    return Pack(std::move(text), file, contentRoot.empty() ? fs::path(dir) : fs::path(contentRoot), pictures,
                registry, std::move(r));
}

PackResult PackLayout(const std::string& layoutFile, const std::string& picturesDir,
                      const ComponentRegistry& registry, const std::string& contentRoot) {
    PackResult r;
    std::string text;
    if (!ReadFile(layoutFile, text)) {
        r.problems.push_back(layoutFile + ": missing or unreadable");
        return r;
    }
    // A file holding one template node is packed as a list of one.
    Json doc = ParseJson(text, layoutFile);
    if (doc.is_object() && !doc.contains("templates") && doc.contains("name")) {
        Json wrapped = Json::object();
        wrapped["templates"] = Json::array({std::move(doc)});
        text = wrapped.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    }
    Pictures pictures;
    if (!picturesDir.empty()) CollectPictures(picturesDir, pictures, r);
    const fs::path root = contentRoot.empty() ? fs::path(layoutFile).parent_path() : fs::path(contentRoot);
    return Pack(std::move(text), layoutFile, root, pictures, registry, std::move(r));
}

void RegisterPackerComponents(ComponentRegistry& registry) {
    RegisterToolkitComponents(registry);
}

}  // namespace ts::packer
