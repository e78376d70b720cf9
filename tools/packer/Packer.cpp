/*
 * Turns a layout and its pictures into the bytes of one bundle archive, without writing any file
 * itself. Folder and single-layout packing both gather text and pictures first, then go through
 * Pack, which resolves includes, validates the result and zips it. Problems are collected in one
 * PackResult handed along by value or reference, so a single run can list many of them, and ok is
 * set only after the archive is written. Shared pictures take part in validation as names without
 * bytes; PackShared puts their contents into a separate bundle.
 */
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
#include "tools/packer/PictureShrink.h"

namespace ts::packer {

namespace fs = std::filesystem;

namespace {

// Leaves out untouched on failure. An empty file succeeds with an empty string: the insertion then
// sets the fail bit on the string stream, not on the file stream.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

// Checks only the start of the file: 8 signature bytes and a header chunk of 4 length, 4 type, 13
// data and 4 checksum bytes make 33. The chunk type therefore sits at offset 8 + 4 = 12.
bool LooksLikePng(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    return bytes.size() >= 33 && std::memcmp(bytes.data(), kSignature, 8) == 0 &&
           bytes.compare(12, 4, "IHDR") == 0;
}

using Pictures = std::map<std::string, std::string>;  // archive name ("pics/a.png", "b.webp") -> bytes

// Shared pictures are only checked as present here (their bytes stay empty): they are packed once,
// by PackShared.
bool IsShared(const std::string& name, const SharedPictures* shared) {
    // The prefix is compared from the start of the archive name, folders included: "ui_" matches
    // "ui_ok.png" but not "icons/ui_ok.png". Without a shared bundle nothing matches.
    return shared && name.compare(0, shared->prefix.size(), shared->prefix) == 0;
}

// Adds the PNG files at any depth under dir to out. A bad picture is recorded and the walk goes
// on; the caller still runs Pack, so layout problems appear in the same report.
void CollectPictures(const std::string& dir, Pictures& out, PackResult& r,
                     const SharedPictures* shared = nullptr) {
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
        // The extension test is case-sensitive, so "A.PNG" is skipped without a message.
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
        // Archive names use forward slashes whatever the platform's separator is.
        std::string name = it->path().lexically_relative(dir).generic_string();
        if (IsShared(name, shared)) {
            // Indexing the map creates the entry with empty bytes, which is enough for the lookup
            // in Validate. The name keeps its ".png" ending, as the picture is not re-encoded
            // here.
            out[name];
            continue;
        }
        ShrunkPicture shrunk = ShrinkPicture(bytes);
        // The name must follow the new format: "icons/a.png" loses its last 4 characters and
        // becomes "icons/a.webp". The extension test above guarantees those 4 characters.
        if (shrunk.webp) name.replace(name.size() - 4, 4, ".webp");
        out[name] = std::move(shrunk.bytes);
    }
}

// Components the packer does not know still get their "@path" strings checked.
void CheckReferencesByShape(const Json& value, const std::string& pointer, const Node& root,
                            const std::string& file, const std::string& templ, PackResult& r) {
    // Walks the whole component value, since without a known type any string at any depth might be
    // a reference. The pointer grows with each step, so a message can name a place such as
    // "/templates/0/components/2/target".
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.empty() || s[0] != '@') return;
        const std::string path = s.substr(1);
        // A lone "@" has an empty path and is accepted without a lookup. Other paths are looked up
        // from the template's root, however deep the component sits.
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

// Follows the JSON tree rather than the built nodes, because the raw component data and its
// location are needed. Entries of an unexpected shape are passed over here.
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
            // An unknown type is only noted and does not fail the bundle; a broken reference
            // inside it does.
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
    // For a document that is not an object, list is just a filler value; the test below checks
    // is_object first and so never dereferences it.
    auto list = doc.is_object() ? doc.find("templates") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        r.problems.push_back(file + ": expected an object with a \"templates\" array");
        return;
    }
    LayoutLoader loader(registry);
    // The sink writes straight into r.problems, so every kind of issue except an unknown component
    // makes Pack refuse the bundle.
    loader.SetIssueSink([&r](const LayoutIssue& issue) {
        // Unknown types are checked by shape below instead.
        if (issue.kind != LayoutIssue::Kind::UnknownComponent) r.problems.push_back(issue.ToString());
    });
    // The packer only needs to know that a picture is there; decoding is the game's work.
    auto present = std::make_shared<Sprite>();
    // Two sprites serve all lookups, and the placeholder flag is what sets this one apart.
    auto missing = std::make_shared<Sprite>();
    missing->placeholder = true;
    // A layout may name a picture with or without ".png", while the archive may hold it as WebP.
    // Both "coin" and "coin.png" are reduced to "coin", then "coin.png" and "coin.webp" are looked
    // up.
    auto source = [&](std::string_view name) -> SpritePtr {
        std::string stem(name);
        if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
        return pictures.count(stem + ".png") || pictures.count(stem + ".webp") ? present : missing;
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
        // The first template of a name is checked; a later one is reported and skipped.
        if (!names.insert(n).second) {
            r.problems.push_back(file + " at " + pointer + ": a second template named \"" + n + "\"");
            continue;
        }
        std::unique_ptr<Node> root = loader.Build(t, LayoutSite{file, n, pointer}, source);
        // References are resolved against the built tree, so there is nothing to check them
        // against when the loader returns no root.
        if (root) CheckUnknownComponents(t, pointer, *root, registry, file, n, r);
    }
}

// r arrives with the problems found while collecting pictures. They do not stop the checks here,
// but they do stop the archive from being made.
PackResult Pack(std::string templatesText, const std::string& file, const fs::path& contentRoot,
                const Pictures& pictures, const ComponentRegistry& registry, PackResult r,
                const SharedPictures* shared = nullptr) {
    Expansion expanded = ExpandLayout(ParseJson(templatesText, file), file, contentRoot);
    // An unresolved include would only cause follow-up errors in Validate, so expansion problems
    // end the run at once.
    if (!expanded.problems.empty()) {
        r.problems.insert(r.problems.end(), expanded.problems.begin(), expanded.problems.end());
        return r;
    }
    // The bundle names the shared one only if its own folder holds at least one shared picture.
    bool sharing = false;
    for (const auto& entry : pictures) sharing = sharing || IsShared(entry.first, shared);
    sharing = sharing && expanded.doc.is_object();
    // This key reaches the archive only if the document is dumped again. Otherwise the same key is
    // put into the original text after its first brace: {"templates": []} becomes {"shared":
    // "common.ab", "templates": []}.
    if (sharing) expanded.doc["shared"] = shared->bundle;
    // A layout without includes or repeats goes in as written (naming the shared bundle first).
    if (expanded.changed)
        templatesText = expanded.doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    else if (sharing)
        templatesText.insert(templatesText.find('{') + 1,
                             "\"shared\": " + Json(shared->bundle).dump() + ", ");
    // Works on the expanded document, so locations in messages refer to the tree after includes
    // and repeats are resolved.
    Validate(expanded.doc, file, pictures, registry, r);
    if (!r.problems.empty()) return r;
    ZipWriter zip;
    zip.Add("templates.json", templatesText);
    // The map iterates in name order, so the entry order does not depend on how the file system
    // lists the folder.
    for (const auto& [name, bytes] : pictures)
        if (!IsShared(name, shared)) zip.Add(name, bytes);
    std::string error;
    if (!zip.Write(r.archive, error)) {
        r.problems.push_back(file + ": " + error);
        // A failed write may leave part of an archive behind, which must not reach the caller.
        r.archive.clear();
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace

PackResult PackFolder(const std::string& dir, const ComponentRegistry& registry,
                      const std::string& contentRoot, const SharedPictures* shared) {
    PackResult r;
    const std::string file = (fs::path(dir) / "templates.json").string();
    std::string text;
    if (!ReadFile(file, text)) {
        r.problems.push_back(file + ": missing or unreadable");
        return r;
    }
    Pictures pictures;
    CollectPictures(dir, pictures, r, shared);
    // Includes are looked up in the bundle folder itself when no content folder was given.
    return Pack(std::move(text), file, contentRoot.empty() ? fs::path(dir) : fs::path(contentRoot), pictures,
                registry, std::move(r), shared);
}

PackResult PackShared(const std::vector<std::string>& folders, const SharedPictures& shared) {
    PackResult r;
    // Keeps the original PNG bytes, so copies are compared before any re-encoding, along with the
    // first folder that had the picture, for the message.
    std::map<std::string, std::pair<std::string, std::string>> found;  // name -> (PNG bytes, folder)
    for (const std::string& dir : folders) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file(ec) || e.path().extension() != ".png" || !IsShared(name, &shared))
                continue;
            std::string bytes;
            if (!ReadFile(e.path(), bytes) || !LooksLikePng(bytes)) {
                r.problems.push_back(e.path().string() + ": cannot be read as a PNG picture");
                continue;
            }
            // try_emplace leaves bytes unmoved when the name is already present, and the
            // comparison below relies on that. With emplace the bytes could be gone by then.
            auto [at, added] = found.try_emplace(name, std::move(bytes), dir);
            if (!added && at->second.first != bytes)
                r.problems.push_back(e.path().string() + ": differs from the picture of the same name in " +
                                     at->second.second +
                                     "; shared pictures must be alike wherever they appear");
        }
        if (ec) r.problems.push_back(dir + ": " + ec.message());
    }
    // Checked after all folders were read, so one run lists every differing picture found.
    if (!r.problems.empty()) return r;
    ZipWriter zip;
    // An empty template list gives this bundle the same basic form as the others, although it
    // carries only pictures.
    zip.Add("templates.json", "{\"templates\": []}\n");
    for (const auto& [name, picture] : found) {
        ShrunkPicture shrunk = ShrinkPicture(picture.first);
        // "ui_ok.png" has 9 characters; the first 5 plus ".webp" give "ui_ok.webp". A picture that
        // stayed PNG keeps its name.
        zip.Add(shrunk.webp ? name.substr(0, name.size() - 4) + ".webp" : name, shrunk.bytes);
    }
    std::string error;
    if (!zip.Write(r.archive, error)) {
        r.problems.push_back(shared.bundle + ": " + error);
        r.archive.clear();
        return r;
    }
    r.ok = true;
    return r;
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
    // A "templates" key takes precedence: an object with both keys is left alone. A document with
    // neither also stays as it is and is turned down by Validate.
    if (doc.is_object() && !doc.contains("templates") && doc.contains("name")) {
        Json wrapped = Json::object();
        wrapped["templates"] = Json::array({std::move(doc)});
        // The text has to be rebuilt because Pack parses it again, so locations in messages start
        // with "/templates/0". Invalid UTF-8 is replaced during the dump instead of throwing. A
        // file that already has the list keeps its exact text.
        text = wrapped.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    }
    Pictures pictures;
    // Without a picture folder the map stays empty, so each picture the layout names resolves to
    // the missing sprite.
    if (!picturesDir.empty()) CollectPictures(picturesDir, pictures, r);
    const fs::path root = contentRoot.empty() ? fs::path(layoutFile).parent_path() : fs::path(contentRoot);
    return Pack(std::move(text), layoutFile, root, pictures, registry, std::move(r));
}

// The set registered here decides how strictly a component is checked: the loader handles these
// types, and the others only get the "@path" test.
void RegisterPackerComponents(ComponentRegistry& registry) {
    RegisterToolkitComponents(registry);
}

}  // namespace ts::packer
