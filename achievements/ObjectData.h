#pragma once
// One object of the object catalogue: an id, a count and the type name that also names its picture
// among the built-in resources ("Object/<type>").
#include <string>

#include "platform/json/Json.h"

namespace ts {

struct ObjectData {
    int id = 0;
    int count = 0;  // how many of the object make a full set; nothing in the game reads it yet
    std::string type;

    ObjectData() = default;
    // Reads "id" and "count" as decimal integers (a JSON number or a string; anything else reads as
    // 0) and "type" as text.
    explicit ObjectData(const Json& element);
};

}  // namespace ts
