#pragma once
// The layout forms the packer resolves before a layout is checked and packed, so the game only
// ever reads plain node trees:
//
//   { "include": "ui/parts/PauseWindow.json", "name": ..., "active": ..., "rect": ...,
//     "params": { "KEY": "text" } }
//       wherever a node may stand: the node tree of that file (relative to the content folder).
//       "name", "active" and "rect" replace those of the included root; every "${KEY}" in a string
//       of the included tree becomes the text (nested includes see their parent's params merged
//       with their own, their own winning).
//   { "repeat": N, "node": { ... } }
//       inside a "children" array: N copies of the node (or include) in place; in copy i (from 1)
//       "${i}" becomes i and "${i0}" becomes i - 1.
//
// A "${KEY}" with no value, a missing or circular include or a malformed form is a problem naming
// the file, the JSON location and the chain of includes that led there.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace ts::packer {

struct Expansion {
    Json doc;                           // the document with every form resolved
    bool changed = false;               // an include or a repeat was resolved
    std::vector<std::string> problems;  // each a full message; the document is unusable when any
};

// Resolves the forms in every entry of `doc`'s "templates" array (other documents pass through).
// `file` names the document in messages; includes are read from under `contentRoot`.
Expansion ExpandLayout(const Json& doc, const std::string& file, const std::filesystem::path& contentRoot);

}  // namespace ts::packer
