/*
 * Loads the object catalogue from a JSON text resource into a list and answers lookups by id from
 * it. Pictures are not kept: each request asks the current asset store for one by the object's
 * type name. Reload must run before a lookup can find anything.
 */
#include "achievements/ObjectDataHandler.h"

#include <string>

#include "platform/assets/AssetBundles.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/WorldServices.h"

namespace ts {
namespace {

const std::string kWhat = "the object catalogue Resources/" + std::string(ObjectDataHandler::kResourcePath);

}  // namespace

ObjectDataHandler& ObjectDataHandler::instance() {
    return CurrentServices().Get<ObjectDataHandler>();
}

// The old list goes first, so a failed load leaves an empty catalogue and not outdated records.
void ObjectDataHandler::Reload() {
    _objectDatas.clear();
    AssetBundles* assets = AssetBundles::Current();
    if (!assets) {
        LogError("objects: cannot read " + kWhat + ": no asset store is set up; the catalogue stays empty");
        return;
    }
    const std::string text = assets->LoadTextResource(kResourcePath);  // a missing file is logged there
    const Json array = ParseJsonArray(text, kWhat, kTextResourceCap);  // so is anything that is not an array
    for (size_t i = 0; i < array.size(); ++i) {
        if (!array[i].is_object()) {
            LogWarning("objects: " + kWhat + " holds " + std::string(array[i].type_name()) + " at index " +
                       std::to_string(i) + ", not an object; skipped");
            // A skipped element leaves no gap, so positions in the list can differ from those in
            // the resource.
            continue;
        }
        _objectDatas.emplace_back(array[i]);
    }
}

// Returns a copy, which stays valid when a later Reload clears the list.
std::optional<ObjectData> ObjectDataHandler::GetObjectData(int objectId) const {
    for (const ObjectData& data : _objectDatas) {
        if (data.id == objectId) return data;
    }
    return std::nullopt;
}

// Uses only the type of the object passed in, so it also works for one that is not in the
// catalogue.
SpritePtr ObjectDataHandler::GetObjectSprite(const ObjectData& objectData) const {
    AssetBundles* assets = AssetBundles::Current();
    if (!assets) {
        LogError("objects: no asset store is set up; Object/" + objectData.type + " has no picture");
        return nullptr;
    }
    // A missing picture was logged with its path; the placeholder is not handed out.
    SpritePtr sprite = assets->LoadPictureResource("Object/" + objectData.type);
    if (!sprite || sprite->placeholder) return nullptr;
    return sprite;
}

}  // namespace ts
