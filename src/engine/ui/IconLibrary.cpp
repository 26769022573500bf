#include "engine/ui/IconLibrary.h"

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/ui/IconArt.h"
#include "engine/ui/IconPainter.h"

namespace engine::ui {

namespace {

constexpr int kAtlasColumns = 4;

// Places icon pictures side by side in rows, left to right from the top.
class AtlasBuilder {
public:
    explicit AtlasBuilder(int iconCount) {
        int rows = (iconCount + kAtlasColumns - 1) / kAtlasColumns;
        image_.width = kAtlasColumns * IconLibrary::kIconSize;
        image_.height = rows * IconLibrary::kIconSize;
        image_.rgba.assign(static_cast<size_t>(image_.width * image_.height * 4), 0);
    }

    // Copies the icon into the next cell and returns the cell's uv rectangle.
    Rect Add(const render::Image& icon) {
        int column = next_ % kAtlasColumns, row = next_ / kAtlasColumns;
        ++next_;
        for (int y = 0; y < icon.height; ++y) {
            size_t from = static_cast<size_t>(y * icon.width * 4);
            size_t to = static_cast<size_t>(
                ((row * IconLibrary::kIconSize + y) * image_.width + column * IconLibrary::kIconSize) * 4);
            std::memcpy(&image_.rgba[to], &icon.rgba[from], static_cast<size_t>(icon.width * 4));
        }
        float size = static_cast<float>(IconLibrary::kIconSize);
        return {static_cast<float>(column) * size / static_cast<float>(image_.width),
                static_cast<float>(row) * size / static_cast<float>(image_.height),
                size / static_cast<float>(image_.width), size / static_cast<float>(image_.height)};
    }

    render::Image Take() { return std::move(image_); }

private:
    render::Image image_;
    int next_ = 0;
};

render::Image Paint(void (*paint)(IconPainter&)) {
    IconPainter painter(IconLibrary::kIconSize);
    paint(painter);
    return painter.ToImage();
}

}  // namespace

IconLibrary::IconLibrary(render::TextureStore& store) {
    const auto& icons = GameIcons();
    AtlasBuilder atlas(static_cast<int>(icons.size()) + 1);
    std::vector<std::pair<const IconArt*, Rect>> cells;
    for (const IconArt& icon : icons)
        cells.emplace_back(&icon, atlas.Add(Paint(icon.paint)));
    Rect placeholderCell = atlas.Add(Paint(PaintPlaceholder));
    atlas_ = store.Create(atlas.Take());

    Vector2 pixelSize{static_cast<float>(kIconSize), static_cast<float>(kIconSize)};
    for (const auto& [icon, cell] : cells) {
        for (std::string_view name : icon->names)
            sprites_.emplace(std::string(name), Sprite{atlas_, cell, pixelSize});
    }
    placeholder_ = {atlas_, placeholderCell, pixelSize};
    current_ = this;
}

IconLibrary::~IconLibrary() {
    if (current_ == this)
        current_ = nullptr;
}

Sprite IconLibrary::Find(std::string_view name) const {
    auto found = sprites_.find(name);
    if (found != sprites_.end())
        return found->second;
    if (reportedUnknown_.insert(std::string(name)).second)
        Log::Warning("IconLibrary: no icon named '" + std::string(name) + "', showing the placeholder");
    return placeholder_;
}

std::vector<std::string> IconLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : sprites_)
        names.push_back(entry.first);
    return names;
}

Sprite IconLibrary::Get(std::string_view name) {
    if (current_ != nullptr)
        return current_->Find(name);
    Log::Error("IconLibrary: no icon library exists yet (asked for '" + std::string(name) + "')");
    return {};
}

}  // namespace engine::ui
