#pragma once
#include <string>
#include <string_view>

namespace ts {

// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~), so the text can go into
// a query or a mailto header: a space becomes %20, not '+'. UTF-8 is encoded byte by byte.
std::string UrlEncode(std::string_view text);

}  // namespace ts
