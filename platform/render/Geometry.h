#pragma once
// The meshes the renderer draws, built in a node's own space (or in canvas space for the hole
// overlay) before they are mapped to target pixels. Pure arithmetic, so tests can check shapes
// without a renderer.
#include <vector>

#include "platform/scene/Math.h"
#include "platform/ui/Image.h"

namespace ts {

// A picture's rectangle, cut by its fill. Texture coordinates: u to the right, v downwards
// (v = 0 at the picture's top row), as SDL expects them.
struct ImageMesh {
    static constexpr int kMaxVertices = 8;
    static constexpr int kMaxIndices = 18;
    Vec2 position[kMaxVertices];
    Vec2 uv[kMaxVertices];
    int indices[kMaxIndices];
    int vertexCount = 0;
    int indexCount = 0;
};

// Horizontal fills start at the left (origin 0) or right (1); vertical at the bottom (0) or top
// (1); radial sweeps clockwise from the top, in the picture's own normalised square so that
// 1/8 reaches the top-right corner whatever the aspect. An amount of 0 gives an empty mesh.
void BuildImageMesh(const Rect& rect, FillMethod method, float amount, int origin, ImageMesh& out);

// A dark area with a clear round hole: alpha 0 inside `radius`, rising to 1 over `softness`,
// and 1 out to the edges of `bounds`. All in canvas units; `alpha` per vertex is 0..1.
struct HoleMesh {
    std::vector<Vec2> position;
    std::vector<float> alpha;
    std::vector<int> indices;
    void Clear() {
        position.clear();
        alpha.clear();
        indices.clear();
    }
};

void BuildHoleMesh(const Rect& bounds, Vec2 center, float radius, float softness, HoleMesh& out);

}  // namespace ts
