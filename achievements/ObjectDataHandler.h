#pragma once
// The object catalogue: a read-only table of objects loaded from the text resource
// "Configs/Json/object", each with a picture "Object/<type>" among the built-in resources. One
// lazily created instance, empty until Reload; UI thread only.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "achievements/ObjectData.h"
#include "platform/scene/Sprite.h"

namespace ts {

class ObjectDataHandler {
public:
    static constexpr std::string_view kResourcePath = "Configs/Json/object";

    // The current world's catalogue (WorldServices); the first access makes an empty one.
    static ObjectDataHandler& instance();

    // Replaces the list by the records of the resource, in its order. A resource that is missing or
    // not a JSON array leaves the list empty; an element that is not an object is skipped. Both logged.
    void Reload();
    // The first record with that id; none before Reload and for an id the table lacks.
    std::optional<ObjectData> GetObjectData(int objectId) const;
    // The picture "Object/<type>" of the built-in resources; null when there is none.
    SpritePtr GetObjectSprite(const ObjectData& objectData) const;

private:
    ObjectDataHandler() = default;

    friend class WorldServices;  // makes the one of each world

    std::vector<ObjectData> _objectDatas;  // in resource order
};

}  // namespace ts
