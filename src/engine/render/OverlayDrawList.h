#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine::render {

// Screen-space geometry of the interface for one frame, in pixels with the origin at the bottom left.
// The interface toolkit fills it; the renderer draws it over the 3D picture in the order given.
class OverlayDrawList {
public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
    };
    struct ClipRect {
        float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
        bool enabled = false;
    };
    // A run of triangles sharing one texture and clip rectangle.
    struct Batch {
        TextureId texture = kWhiteTexture;
        ClipRect clip;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // Corners counter-clockwise from the bottom left; uvs in the same order.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                 TextureId texture = kWhiteTexture) {
        uint32_t base = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i < 4; ++i)
            vertices_.push_back({corners[i], uvs[i], color});
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
            indices_.push_back(base + index);
        Extend(texture, 6);
    }
    // A convex polygon as a triangle fan around its first vertex (radial fills, discs).
    void AddFan(const std::vector<Vertex>& polygon, TextureId texture = kWhiteTexture) {
        if (polygon.size() < 3)
            return;
        uint32_t base = static_cast<uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), polygon.begin(), polygon.end());
        for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
            indices_.push_back(base);
            indices_.push_back(base + i);
            indices_.push_back(base + i + 1);
        }
        Extend(texture, static_cast<uint32_t>((polygon.size() - 2) * 3));
    }

    void SetClip(const ClipRect& clip) { clip_ = clip; }
    void ClearClip() { clip_ = ClipRect{}; }

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<Batch>& Batches() const { return batches_; }
    bool Empty() const { return indices_.empty(); }
    void Clear() {
        vertices_.clear();
        indices_.clear();
        batches_.clear();
        clip_ = ClipRect{};
    }

private:
    void Extend(TextureId texture, uint32_t indexCount) {
        bool sameClip = !batches_.empty() && batches_.back().clip.enabled == clip_.enabled &&
                        batches_.back().clip.minX == clip_.minX && batches_.back().clip.minY == clip_.minY &&
                        batches_.back().clip.maxX == clip_.maxX && batches_.back().clip.maxY == clip_.maxY;
        if (batches_.empty() || batches_.back().texture != texture || !sameClip) {
            batches_.push_back({texture, clip_, static_cast<uint32_t>(indices_.size()) - indexCount, 0});
        }
        batches_.back().indexCount += indexCount;
    }

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    ClipRect clip_;
};

}  // namespace engine::render
