#pragma once
// Writes the catalogue to disk: one PNG per picture under <out>/<bundle>/, the manifest
// catalogue.json, the logic deck and the tint table; pictures of earlier runs that are no longer
// in the catalogue are removed so the packer never ships stale art.
#include <string>
#include <vector>

#include "Catalogue.h"

namespace ts::uiart {

struct WriteStats {
    int pictures = 0;
    int removed = 0;
    long long bytes = 0;
};

// Returns false (after printing the failing path) when anything could not be written.
bool WriteAll(const std::vector<Art>& arts, const std::string& outDir, int jobs, WriteStats& stats);

// The manifest as text (also used by the tests).
std::string CatalogueJson(const std::vector<Art>& arts);
std::string DeckJson();

}  // namespace ts::uiart
