/*
 * Turns bundle archives and loose resource files into shared templates, pictures and text. A
 * Bundle is a movable handle on one archive, while the caches belong to its AssetBundles, so
 * loaded things can outlive the handle and serve other handles on the same file. A load looks in
 * the cache first, then reads the archive, parsing templates.json when it is needed, and stores
 * what succeeded; building a template calls back into PictureFor for its pictures. Failures give
 * an uncached placeholder, so a later request tries again. Bundles keep a plain pointer to their
 * AssetBundles, which must still exist when they load.
 */
#include "platform/assets/AssetBundles.h"

#include <algorithm>

#include "platform/assets/Archive.h"
#include "platform/assets/DataFiles.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Pictures.h"
#include "platform/log/Log.h"

namespace ts {

namespace {

// Not owned. The first AssetBundles constructed takes the place if it is free, and SetCurrent can
// replace it.
AssetBundles* gCurrent = nullptr;

// Picture names are archive paths without ".png" or ".webp"; a trailing ".png" is tolerated.
std::string_view PictureStem(std::string_view name) {
    // "pics/a.png" becomes "pics/a", while a name that is nothing but ".png" is left alone. A
    // ".webp" ending is not removed.
    constexpr std::string_view kPng = ".png";
    if (name.size() > kPng.size() && name.substr(name.size() - kPng.size()) == kPng)
        name.remove_suffix(kPng.size());
    return name;
}

// Resource paths come from code, but they still may not leave Resources/.
bool SafeResourcePath(std::string_view p) {
    // Refuses empty and absolute paths, backslashes, which are separators on Windows, and NUL
    // bytes, which would cut the path short in a C string.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Compares whole segments, so "a/../b" is refused but "a..b" passes. The <= lets the loop
    // finish on a path that ends in a slash, where the last segment is empty.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The dot must come after the last slash: "a/b.json" has an extension, "v1.2/readme" has none.
bool HasExtension(std::string_view p) {
    size_t slash = p.rfind('/');
    size_t dot = p.rfind('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// Drops the reason for a failure; the callers log a message of their own.
bool ReadFile(const std::string& path, std::string& out) {
    std::string error;
    return ReadDataFile(path, out, error);
}

std::string_view FileName(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// --- Bundle ---------------------------------------------------------------------------------

struct Bundle::State {
    std::string path;   // as opened
    std::string key;    // canonical path: the cache key of everything loaded from it
    std::string label;  // "house_17.ab", for logs and picture names
    std::string stem;   // "house_17", for placeholder names
    // Null when opening failed or after Close; isOpen tests exactly this.
    std::shared_ptr<Archive> archive;
    // Set on failure too, so one bad document is read and logged once per handle.
    bool documentRead = false;
    std::shared_ptr<const AssetBundles::Document> document;  // null when it could not be read
};

Bundle::Bundle(AssetBundles* owner, std::unique_ptr<State> state) : owner_(owner), state_(std::move(state)) {}

Bundle::Bundle() = default;

// The source is left without state, so its destructor has nothing to close.
Bundle::Bundle(Bundle&& other) noexcept : owner_(other.owner_), state_(std::move(other.state_)) {}

Bundle& Bundle::operator=(Bundle&& other) noexcept {
    if (this != &other) {
        // Lets go of the archive held so far but keeps what was loaded from it in the owner's
        // caches.
        Close(true);
        owner_ = other.owner_;
        state_ = std::move(other.state_);
    }
    return *this;
}

Bundle::~Bundle() {
    Close(true);
}

bool Bundle::isOpen() const {
    return state_ && state_->archive;
}

const std::string& Bundle::path() const {
    static const std::string kNone;
    return state_ ? state_->path : kNone;
}

const std::string& Bundle::label() const {
    static const std::string kNone = "(no bundle)";
    return state_ ? state_->label : kNone;
}

// Makes a fresh, empty node on each call, named for what was asked: "Missing:house_17/door" for
// the template "door".
TemplatePtr Bundle::Placeholder(std::string_view name) const {
    return std::make_shared<Node>("Missing:" + (state_ ? state_->stem : std::string()) + "/" +
                                  std::string(name));
}

bool Bundle::ReadDocument() {
    // Needs an open bundle, because state and archive are used unchecked; each caller tests isOpen
    // first.
    State& s = *state_;
    if (s.documentRead) return s.document != nullptr;
    s.documentRead = true;
    const std::string file = s.label + ":templates.json";
    std::string text, error;
    if (!s.archive->Read("templates.json", text, error)) {
        LogError("bundle " + s.path + " has no readable templates.json: " + error);
        return false;
    }
    // The text is read from the archive every time and compared with the kept copy, so only the
    // parsing is saved and a changed file is never served from an old document.
    if ((s.document = owner_->KeptDocument(s.key, text))) return true;
    auto parsed = std::make_shared<AssetBundles::Document>();
    Json doc = ParseJson(text, file, kBundleDocumentCap);
    auto list = doc.is_object() ? doc.find("templates") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        LogError(file + ": expected an object with a \"templates\" array");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& t = (*list)[i];
        auto name = t.is_object() ? t.find("name") : t.end();
        LayoutIssue issue;
        issue.file = file;
        issue.location = "/templates/" + std::to_string(i);
        if (!t.is_object() || name == t.end() || !name->is_string()) {
            issue.message = "a template is a node object with a \"name\" string (skipped)";
            owner_->loader_.Report(std::move(issue));
            continue;
        }
        const std::string& n = name->get_ref<const std::string&>();
        // The names are copied into the index as they are accepted, so the first of two equal
        // names is already there when the second is checked.
        bool duplicate = false;
        for (const auto& [known, pos] : parsed->index) duplicate = duplicate || known == n;
        if (duplicate) {
            issue.templateName = n;
            issue.message = "a second template named \"" + n + "\" (the first is used)";
            owner_->loader_.Report(std::move(issue));
            continue;
        }
        // Stores the position in the JSON array, not in the index. If entry 0 was skipped and
        // entry 1 is "door", the index holds ("door", 1), and both the lookup and the reported
        // location stay right.
        parsed->index.emplace_back(n, i);
    }
    if (auto shared = doc.find("shared"); shared != doc.end()) {
        // A file beside the bundles, nothing else: the name comes from the data, not from code.
        const std::string name = shared->is_string() ? shared->get<std::string>() : std::string();
        // "common.ab" passes; "../common.ab" fails on its slash. A refused name is only logged,
        // and the document is used without a shared bundle.
        if (name.size() > 3 && name.ends_with(".ab") && name.find('/') == std::string::npos &&
            name.find('\\') == std::string::npos && name.find('\0') == std::string::npos && name[0] != '.')
            parsed->shared = name;
        else
            LogError(file + ": \"shared\" is not the file name of a bundle (ignored): " + shared->dump());
    }
    // The text is kept beside the JSON because KeptDocument compares against it. The index holds
    // names and numbers rather than references, so moving the JSON does not disturb it.
    parsed->text = std::move(text);
    parsed->json = std::move(doc);
    s.document = parsed;
    owner_->KeepDocument(s.key, std::move(parsed));
    return true;
}

// Names come in file order, without the skipped entries; the list is empty when the bundle is
// closed or its document is unusable.
std::vector<std::string> Bundle::TemplateNames() {
    std::vector<std::string> names;
    if (!isOpen() || !ReadDocument()) return names;
    for (const auto& [name, pos] : state_->document->index) names.push_back(name);
    return names;
}

TemplatePtr Bundle::LoadTemplate(std::string_view name) {
    const std::string n(name);
    if (!isOpen()) {
        LogError("template \"" + n + "\" requested from " +
                 (state_ ? "bundle " + state_->path : "no bundle") + ", which is not open");
        return Placeholder(name);
    }
    State& s = *state_;
    // The key uses the canonical path, so two handles on one file share templates. A hit returns
    // before templates.json is touched.
    const std::string key = AssetBundles::Key(s.key, name);
    if (auto it = owner_->templates_.find(key); it != owner_->templates_.end()) return it->second;
    if (!ReadDocument()) {
        LogError("template \"" + n + "\" cannot be loaded from bundle " + s.path);
        return Placeholder(name);
    }
    // Points into the document's index, which s.document keeps alive. Names there are unique, so
    // the loop can match at most once.
    const size_t* position = nullptr;
    for (const auto& [known, pos] : s.document->index)
        if (known == n) position = &pos;
    if (!position) {
        LogError("bundle " + s.path + " has no template \"" + n + "\"");
        return Placeholder(name);
    }
    const std::string pointer = "/templates/" + std::to_string(*position);
    const LayoutSite site{s.label + ":templates.json", n, pointer};
    std::unique_ptr<Node> root =
        owner_->loader_.Build(s.document->json.at("templates").at(*position), site,
                              [this](std::string_view p) { return PictureFor(p, false); });
    if (!root) return Placeholder(name);
    TemplatePtr t(root.release());
    owner_->templates_.emplace(key, t);
    return t;
}

SpritePtr Bundle::LoadPicture(std::string_view name) {
    return PictureFor(name, true);
}

// `log` is off when the layout loader asks: it reports a missing picture with its JSON location.
SpritePtr Bundle::PictureFor(std::string_view name, bool log, bool viaShared) {
    // An empty name means no picture at all, hence null instead of a placeholder.
    if (name.empty()) return nullptr;
    // Reduced to the stem before the key is made, so "a" and "a.png" share one cache entry.
    const std::string stem(PictureStem(name));
    const std::string missingName = "Missing:" + (state_ ? state_->stem : std::string()) + "/" + stem;
    if (!isOpen()) {
        if (log)
            LogError("picture \"" + stem + "\" requested from " +
                     (state_ ? "bundle " + state_->path : "no bundle") + ", which is not open");
        return MakePlaceholderSprite(missingName);
    }
    State& s = *state_;
    const std::string key = AssetBundles::Key(s.key, stem);
    if (auto it = owner_->pictures_.find(key); it != owner_->pictures_.end()) return it->second;
    // The packer stores each picture as lossless WebP or as PNG, whichever is smaller.
    const std::string webp = stem + ".webp";
    // When neither form exists this still names the PNG, which is then what the failed read
    // reports.
    const std::string entry = s.archive->Exists(webp) ? webp : stem + ".png";
    // A picture in this bundle wins over one in the shared bundle, which is consulted only when
    // this archive has neither form.
    if (viaShared && !s.archive->Exists(entry) && ReadDocument() && !s.document->shared.empty()) {
        // Beside this bundle, in the same folder.
        const size_t slash = s.key.rfind('/');
        // The key is already resolved, so only its file name is swapped: "data/house_17.ab" with
        // "common.ab" gives "data/common.ab".
        Bundle& shared =
            owner_->Shared(slash == std::string::npos ? s.document->shared
                                                      : s.key.substr(0, slash + 1) + s.document->shared);
        // Passing false stops the search after one step, even if two bundles name each other. The
        // sprite is cached under the shared bundle's key, so the bundles that use it get the same
        // one and forgetting this bundle leaves it in place. If the shared bundle is not open, the
        // read below fails and reports the picture here.
        if (shared.isOpen()) return shared.PictureFor(stem, log, false);
    }
    std::string bytes, error;
    if (!s.archive->Read(entry, bytes, error)) {
        // A picture that is there but cannot be read is news even where a missing one is reported
        // by the layout loader.
        if (s.archive->Exists(entry))
            LogError("picture \"" + entry + "\" in bundle " + s.path + " cannot be read: " + error);
        else if (log)
            LogError("picture \"" + entry + "\" not found in bundle " + s.path + ": " + error);
        return MakePlaceholderSprite(missingName);
    }
    SpritePtr sprite = DecodePictureLater(std::move(bytes), s.label + "/" + stem, error);
    if (!sprite) {
        LogError("picture \"" + entry + "\" in bundle " + s.path + " cannot be decoded: " + error);
        return MakePlaceholderSprite(missingName);
    }
    owner_->pictures_.emplace(key, sprite);
    return sprite;
}

// The state object survives, so path and label still answer after closing. With keepLoaded false
// the caches drop this file's entries as well, for every handle on it; templates and pictures held
// elsewhere live on.
void Bundle::Close(bool keepLoaded) {
    if (!state_) return;
    if (!keepLoaded && owner_) owner_->Forget(state_->key);
    state_->archive.reset();
    state_->documentRead = false;
    state_->document.reset();
}

// --- AssetBundles ---------------------------------------------------------------------------

AssetBundles::AssetBundles(const ComponentRegistry& registry) : loader_(registry) {
    if (!gCurrent) gCurrent = this;
}

AssetBundles::~AssetBundles() {
    // Clears the pointer only if it is ours; another AssetBundles that still exists is not
    // promoted.
    if (gCurrent == this) gCurrent = nullptr;
}

AssetBundles* AssetBundles::Current() {
    return gCurrent;
}
void AssetBundles::SetCurrent(AssetBundles* assets) {
    gCurrent = assets;
}

// The newline marks where the path ends, so Forget can match a whole path: "a/house_1" plus
// newline is not a prefix of the keys of "a/house_17".
std::string AssetBundles::Key(const std::string& bundlePath, std::string_view name) {
    std::string key = bundlePath;
    key += '\n';
    key += name;
    return key;
}

Bundle AssetBundles::Open(std::string_view path) {
    return OpenResolved(DataPath(path));
}

// Takes a path that already includes the data folder. A failed open is logged and still returns a
// Bundle, whose isOpen is false.
Bundle AssetBundles::OpenResolved(std::string path) {
    auto s = std::make_unique<Bundle::State>();
    s->path = std::move(path);
    // The text alone decides the key: a packed data folder has no disk paths to resolve.
    s->key = NormalDataPath(s->path);
    s->label = std::string(FileName(s->key));
    // Taken before the label may gain folders below, so the stem is always a bare name; without a
    // dot it is the whole file name.
    s->stem = s->label.substr(0, s->label.rfind('.'));
    // Inside the data folder the label keeps its subfolders, which tells equal file names apart in
    // logs: folder "data" and key "data/levels/house_17.ab" give "levels/house_17.ab". With an
    // empty folder a relative key is used whole unless it climbs out with "../"; other paths keep
    // the bare file name.
    const std::string folder = NormalDataPath(DataFolder());
    if (folder.empty()) {
        if (!s->key.empty() && !s->key.starts_with("../") && s->key.front() != '/') s->label = s->key;
    } else if (s->key.starts_with(folder + "/")) {
        s->label = s->key.substr(folder.size() + 1);
    }
    std::string error;
    s->archive = Archive::Open(s->key, error);
    if (!s->archive) {
        if (DataFileExists(s->key))
            LogError("bundle " + s->path + " cannot be read as an archive: " + error);
        else
            LogError("bundle not found: " + s->path + " (" + error + ")");
    }
    return Bundle(this, std::move(s));
}

std::shared_ptr<const AssetBundles::Document> AssetBundles::KeptDocument(const std::string& bundlePath,
                                                                         const std::string& text) {
    for (KeptDocumentEntry& kept : documents_)
        if (kept.path == bundlePath && kept.document->text == text) {
            // Counts hits, which KeepDocument weighs when it has to drop an entry.
            ++kept.uses;
            return kept.document;
        }
    return nullptr;
}

void AssetBundles::KeepDocument(const std::string& bundlePath, std::shared_ptr<const Document> document) {
    // Removes an older version of the same file first, so a path has one entry at most and
    // replacing it does not push out another bundle's document.
    std::erase_if(documents_, [&](const KeptDocumentEntry& kept) { return kept.path == bundlePath; });
    // One entry is added per call, so testing for equality is enough to hold the limit. A dropped
    // document stays alive for bundles that still use it.
    if (documents_.size() == kKeptDocuments) {
        // The least used goes; of equals, the one kept first.
        auto least = std::min_element(documents_.begin(), documents_.end(),
                                      [](const auto& a, const auto& b) { return a.uses < b.uses; });
        documents_.erase(least);
    }
    documents_.push_back({bundlePath, std::move(document)});
}

Bundle& AssetBundles::Shared(const std::string& path) {
    auto it = shared_.find(path);
    // Opened once per path and remembered even when that failed, so a missing shared bundle is
    // logged once and not tried for each picture.
    if (it == shared_.end()) it = shared_.emplace(path, OpenResolved(path)).first;
    return it->second;
}

// Picture resources are stored under their plain file path with no newline added, so they do not
// match the prefix and stay cached.
void AssetBundles::Forget(const std::string& bundlePath) {
    std::erase_if(documents_, [&](const KeptDocumentEntry& kept) { return kept.path == bundlePath; });
    const std::string prefix = bundlePath + '\n';
    auto hasPrefix = [&](const std::string& k) { return k.compare(0, prefix.size(), prefix) == 0; };
    std::erase_if(templates_, [&](const auto& e) { return hasPrefix(e.first); });
    std::erase_if(pictures_, [&](const auto& e) { return hasPrefix(e.first); });
}

// A count of 1 means only the cache holds the entry. A picture used by one idle template has a
// count of 2, falls to 1 when the first pass erases that template, and is freed by the second; the
// result is then 2.
size_t AssetBundles::ReleaseUnreferenced() {
    // Templates first: a template going away lets go of the pictures it shows.
    size_t freed = std::erase_if(templates_, [](const auto& e) { return e.second.use_count() == 1; });
    freed += std::erase_if(pictures_, [](const auto& e) { return e.second.use_count() == 1; });
    return freed;
}

std::string AssetBundles::LoadTextResource(std::string_view path) {
    if (!SafeResourcePath(path)) {
        LogError("text resource path refused: \"" + std::string(path) + "\"");
        return {};
    }
    const std::string base = DataPath("Resources/" + std::string(path));
    std::vector<std::string> candidates;
    if (HasExtension(path)) {
        candidates = {base};
    } else {
        // "levels/intro" is tried as intro.json, intro.txt and then intro, and the first readable
        // file wins. Nothing is cached, so each call reads again.
        candidates = {base + ".json", base + ".txt", base};
    }
    std::string text;
    for (const std::string& c : candidates)
        if (ReadFile(c, text)) return text;
    // The empty string returned on failure looks the same as an empty file; only the log tells
    // them apart.
    LogError("text resource not found: " + base + (HasExtension(path) ? "" : " (tried .json and .txt)"));
    return {};
}

SpritePtr AssetBundles::LoadPictureResource(std::string_view path) {
    const std::string stem(PictureStem(path));
    const std::string missingName = "Missing:Resources/" + stem;
    // Checks the stem because that is what the file path is built from. An empty name is refused
    // here and gives a placeholder, unlike in a bundle, where it gives null.
    if (!SafeResourcePath(stem)) {
        LogError("picture resource path refused: \"" + std::string(path) + "\"");
        return MakePlaceholderSprite(missingName);
    }
    const std::string file = DataPath("Resources/" + stem + ".png");
    // Shares the picture cache with the bundles, keyed by the full file path, so
    // ReleaseUnreferenced covers these pictures too.
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
    std::string bytes, error;
    if (!ReadFile(file, bytes)) {
        LogError("picture resource not found: " + file);
        return MakePlaceholderSprite(missingName);
    }
    SpritePtr sprite = DecodePictureLater(std::move(bytes), "Resources/" + stem, error);
    if (!sprite) {
        LogError("picture resource " + file + " cannot be decoded: " + error);
        return MakePlaceholderSprite(missingName);
    }
    pictures_.emplace(file, sprite);
    return sprite;
}

}  // namespace ts
