#pragma once
// Bundles and resources of the data folder.
//
// A bundle (*.ab) is a zip archive holding templates.json (named node templates) and the pictures
// they use, each a PNG or a lossless WebP file. Pictures many bundles hold alike may live once in a
// shared bundle that templates.json names ("shared": "rings.ab", a file of the data folder): a
// picture the bundle lacks is taken from there, cached once for every bundle that names it. Open it, load
// templates and pictures by name, close it keeping what was loaded; the same file can be opened again later.
// Loaded templates and pictures are cached, keyed by bundle path and name, so a picture is decoded once and
// shared by every node that shows it; ReleaseUnreferenced() drops whatever nothing else holds any more. A
// picture is checked and sized when it loads and decoded later (see DecodePictureLater): by a picture worker
// ahead of need, or when it is first drawn, so a picture nobody shows is never decoded on the main thread.
//
// Templates are detached node trees: they live outside the World, so their components never run.
// Instantiate() them to get live copies.
//
// Nothing here fails loudly: a missing bundle, template or picture, a corrupt archive or a bad
// templates.json is logged with its path and gives a clearly named, empty placeholder.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/LayoutLoader.h"

namespace ts {

class Archive;
class AssetBundles;

using TemplatePtr = std::shared_ptr<Node>;

class Bundle {
public:
    Bundle();
    Bundle(Bundle&& other) noexcept;
    Bundle& operator=(Bundle&& other) noexcept;
    ~Bundle();  // closes, keeping what was loaded

    // True from a successful Open until Close.
    bool isOpen() const;
    // The path as opened, and the short form used in logs and picture names ("house_17.ab").
    const std::string& path() const;
    const std::string& label() const;

    // The template named `name` (the name of its root node). A missing one gives an empty node named
    // "Missing:<bundle>/<name>", e.g. "Missing:house_99/99", which is not cached.
    TemplatePtr LoadTemplate(std::string_view name);
    // The picture "<name>.webp" or, when there is none, "<name>.png" of the archive; "" gives null. A missing
    // or broken one gives a placeholder sprite (flagged `placeholder`, named "Missing:<bundle>/<name>").
    SpritePtr LoadPicture(std::string_view name);
    // The names of the templates in templates.json, in file order.
    std::vector<std::string> TemplateNames();

    // Unmounts the archive. With keepLoaded the cached templates and pictures stay (and stay
    // shared); without, the cache forgets them (objects still held elsewhere live on).
    void Close(bool keepLoaded = true);

private:
    friend class AssetBundles;
    struct State;
    Bundle(AssetBundles* owner, std::unique_ptr<State> state);
    bool ReadDocument();
    // `viaShared`: a picture the archive lacks is looked for in the shared bundle its document names
    // (one step only: a shared bundle's own "shared" is not followed).
    SpritePtr PictureFor(std::string_view name, bool log, bool viaShared = true);
    TemplatePtr Placeholder(std::string_view name) const;

    AssetBundles* owner_ = nullptr;
    std::unique_ptr<State> state_;
};

class AssetBundles {
public:
    // Components of layouts are made through `registry`, which must outlive this object.
    explicit AssetBundles(const ComponentRegistry& registry);
    ~AssetBundles();
    AssetBundles(const AssetBundles&) = delete;
    AssetBundles& operator=(const AssetBundles&) = delete;

    // The first one made is current until it is destroyed, like the World.
    static AssetBundles* Current();
    static void SetCurrent(AssetBundles* assets);

    // A relative path is taken inside the data folder ("ui.ab"). Every Bundle must be closed or
    // destroyed before this object.
    Bundle Open(std::string_view path);

    // Built-in resources under <data>/Resources/. A path without extension tries ".json" and ".txt"
    // for text ("Configs/Json/language") and ".png" for pictures ("Object/cat"). Missing: logged, and
    // an empty text or a placeholder picture.
    std::string LoadTextResource(std::string_view path);
    SpritePtr LoadPictureResource(std::string_view path);

    // Frees every cached template and picture that nothing outside the cache holds; returns how many.
    size_t ReleaseUnreferenced();

    struct CacheStats {
        size_t templates = 0;
        size_t pictures = 0;
        bool operator==(const CacheStats&) const = default;
    };
    CacheStats cacheStats() const { return {templates_.size(), pictures_.size()}; }

    LayoutLoader& layouts() { return loader_; }

private:
    friend class Bundle;
    // A bundle's templates.json as read and parsed, with the position of each template by name.
    struct Document {
        std::string text;
        Json json;
        std::vector<std::pair<std::string, size_t>> index;
        std::string shared;  // the shared bundle's file name, or empty
    };
    static std::string Key(const std::string& bundlePath, std::string_view name);
    void Forget(const std::string& bundlePath);
    // The parsed document of the bundle at `bundlePath` when its text is still `text` (counted as a
    // use), else null.
    std::shared_ptr<const Document> KeptDocument(const std::string& bundlePath, const std::string& text);
    void KeepDocument(const std::string& bundlePath, std::shared_ptr<const Document> document);
    // Open with the path already taken inside the data folder.
    Bundle OpenResolved(std::string path);
    // The shared bundle at that path (a stage bundle's folder and the name it gives), opened on
    // first use and kept open.
    Bundle& Shared(const std::string& path);

    // The screen bundle is opened for every screen change, stage bundles once a stage: the documents
    // read most often are kept (a new one takes the place of the least used), so a screen change
    // does not parse the screen bundle's large text again however many stages come between.
    static constexpr size_t kKeptDocuments = 2;
    struct KeptDocumentEntry {
        std::string path;
        std::shared_ptr<const Document> document;
        size_t uses = 1;
    };

    LayoutLoader loader_;
    std::unordered_map<std::string, TemplatePtr> templates_;
    std::unordered_map<std::string, SpritePtr> pictures_;
    std::vector<KeptDocumentEntry> documents_;
    // Last: closed before the caches they fill go away.
    std::map<std::string, Bundle> shared_;
};

}  // namespace ts
