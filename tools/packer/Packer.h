#pragma once
// Builds bundle archives: templates.json plus the PNG pictures, checked with the layout loader's own
// rules before anything is written (every picture a layout names exists, every "@path" resolves).
#include <set>
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"

namespace ts::packer {

struct PackResult {
    bool ok = false;
    std::string archive;                // the zip bytes when ok
    std::vector<std::string> problems;  // each a full message naming file and location
    // Component types the packer does not know: their "@path" strings were checked, nothing else.
    std::set<std::string> unknownTypes;
};

// Layouts may include files (see Includes.h); their paths are relative to `contentRoot`, by default
// the folder the layout is in.
//
// A folder holding templates.json and PNG pictures (in subfolders too).
PackResult PackFolder(const std::string& dir, const ComponentRegistry& registry,
                      const std::string& contentRoot = {});
// A layout file ({"templates": [...]} or a single template node) with the pictures of a folder;
// every PNG of the folder goes in, so pictures loaded by name from code travel along.
PackResult PackLayout(const std::string& layoutFile, const std::string& picturesDir,
                      const ComponentRegistry& registry, const std::string& contentRoot = {});

// The component types the packer knows; layouts may use only these (others are checked by shape).
void RegisterPackerComponents(ComponentRegistry& registry);

}  // namespace ts::packer
