/*
 * Builds a catalogue record from one JSON element, reading each member by name.
 */
#include "achievements/ObjectData.h"

namespace ts {

ObjectData::ObjectData(const Json& element)
    : id(JsonMemberInt(element, "id")),
      count(JsonMemberInt(element, "count")),
      type(JsonMemberText(element, "type")) {}

}  // namespace ts
