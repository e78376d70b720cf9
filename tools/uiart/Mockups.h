#pragma once
// Screen mock-ups for the review sheet: the pictures placed together roughly as the layouts will
// place them, with sample labels, so the look can be judged as a whole. Not part of the data.
#include <string>
#include <vector>

#include "Catalogue.h"

namespace ts::uiart {

struct Mockup {
    std::string name;
    cairo_surface_t* surface = nullptr;  // 1080 x 1920, owned by the caller
};

std::vector<Mockup> RenderMockups(const std::vector<Art>& arts);

}  // namespace ts::uiart
