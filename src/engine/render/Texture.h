#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

using TextureId = uint32_t;
// Id 1 is always a 1×1 white texture, so flat colours need no texture of their own.
constexpr TextureId kWhiteTexture = 1;

// An RGBA8 picture kept on the CPU; the renderer uploads it and re-uploads it when `version` changes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
    uint32_t version = 1;
    // A camera draws into it (Camera::SetTargetTexture): a renderer that can shows that camera's
    // picture instead of `rgba`, which stays the flat colour it was made with (what a renderer that
    // draws nothing, or a frame before the camera first drew, shows).
    bool renderTarget = false;
};

// Pictures by id, shared by the interface toolkit (font atlases, icons) and the renderer. The game host
// owns one and registers it in its world's services, where the interface's text finds it.
class TextureStore {
public:
    TextureStore() : serial_(nextSerial_.fetch_add(1) + 1) {
        images_.push_back(nullptr);  // id 0 is "no texture"
        auto white = std::make_unique<Image>();
        white->width = 1;
        white->height = 1;
        white->rgba = {255, 255, 255, 255};
        images_.push_back(std::move(white));
    }

    TextureId Create(Image image) {
        images_.push_back(std::make_unique<Image>(std::move(image)));
        return static_cast<TextureId>(images_.size() - 1);
    }
    // A picture a camera draws into, `width` × `height` pixels (at least 1 × 1), flat `rgba` until then.
    TextureId CreateRenderTarget(int width, int height, const uint8_t (&flat)[4]) {
        Image image;
        image.width = width > 0 ? width : 1;
        image.height = height > 0 ? height : 1;
        image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
        for (size_t i = 0; i < image.rgba.size(); ++i)
            image.rgba[i] = flat[i % 4];
        image.renderTarget = true;
        return Create(std::move(image));
    }
    bool IsRenderTarget(TextureId id) const {
        const Image* image = Get(id);
        return image != nullptr && image->renderTarget;
    }
    // Replaces the picture under `id` (bumping its version); false for an unknown id.
    bool Update(TextureId id, Image image) {
        if (id == 0 || id >= images_.size())
            return false;
        uint32_t version = images_[id]->version + 1;
        *images_[id] = std::move(image);
        images_[id]->version = version;
        return true;
    }
    const Image* Get(TextureId id) const {
        return id > 0 && id < images_.size() ? images_[id].get() : nullptr;
    }
    size_t Count() const { return images_.size() - 1; }
    // Unique per store ever made, so a cache can tell a new store from an old one at the same address.
    uint64_t Serial() const { return serial_; }

private:
    std::vector<std::unique_ptr<Image>> images_;
    uint64_t serial_;
    static inline std::atomic<uint64_t> nextSerial_{0};
};

}  // namespace engine::render
