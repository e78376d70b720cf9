#pragma once
// Builds bundle archives: templates.json plus the pictures (PNG in; PNG or lossless WebP out, see
// PictureShrink.h), checked with the layout loader's own rules before anything is written (every
// picture a layout names exists, every "@path" resolves).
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

// Pictures that many bundles hold alike (the stages' rings) can live once in a shared bundle: the
// pictures of a folder whose names start with `prefix` are checked as present but left out of the
// folder's bundle, whose templates.json names `bundle` ("shared": "rings.ab") for the game to find
// them there. PackShared makes that bundle from every folder.
struct SharedPictures {
    std::string bundle;  // a file name in the data folder, "rings.ab"
    std::string prefix;  // "ring_"
};

// Layouts may include files (see Includes.h); their paths are relative to `contentRoot`, by default
// the folder the layout is in.
//
// A folder holding templates.json and PNG pictures (in subfolders too).
PackResult PackFolder(const std::string& dir, const ComponentRegistry& registry,
                      const std::string& contentRoot = {}, const SharedPictures* shared = nullptr);
// The shared bundle of `folders`: every picture under `shared.prefix` once, with an empty template
// list. The same name must be the same picture in every folder that has it (a problem otherwise).
PackResult PackShared(const std::vector<std::string>& folders, const SharedPictures& shared);
// A layout file ({"templates": [...]} or a single template node) with the pictures of a folder;
// every PNG of the folder goes in, so pictures loaded by name from code travel along.
PackResult PackLayout(const std::string& layoutFile, const std::string& picturesDir,
                      const ComponentRegistry& registry, const std::string& contentRoot = {});

// The component types the packer knows; layouts may use only these (others are checked by shape).
void RegisterPackerComponents(ComponentRegistry& registry);

}  // namespace ts::packer
