/*
 * Keeps a picture of the whole atlas in memory, paints icons into its cells and copies it to the
 * texture store. Every icon takes the same path: it is checked, painted on its own canvas, copied
 * into the next cell and entered under its names. Copying to the store is left to the callers, so
 * a batch costs one update. Cells are handed out by a counter that only grows, and lookups return
 * sprites by value.
 */
#include "engine/ui/IconLibrary.h"

#include <cstring>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/IconArt.h"
#include "engine/ui/IconPainter.h"

namespace engine::ui {

namespace {

render::Image Paint(void (*paint)(IconPainter&)) {
    IconPainter painter(IconLibrary::kIconSize);
    paint(painter);
    return painter.ToImage();
}

render::Image BlankAtlas() {
    render::Image image;
    image.width = IconLibrary::kAtlasColumns * IconLibrary::kIconSize;
    image.height = IconLibrary::kAtlasRows * IconLibrary::kIconSize;
    // Four bytes per pixel, all zero, so cells not yet used are fully transparent.
    image.rgba.assign(static_cast<size_t>(image.width * image.height * 4), 0);
    return image;
}

// Builds a quoted list for log lines, such as 'settings', 'gear'. It also accepts an icon without
// names, since that is one of the cases being reported.
std::string NamesOf(const IconArt& icon) {
    std::string names;
    for (std::string_view name : icon.names)
        names += (names.empty() ? "'" : ", '") + std::string(name) + "'";
    return names.empty() ? "(no name)" : names;
}

}  // namespace

// The texture is made first so that every cell's sprite can name it; the painted atlas replaces the
// blank picture once, at the end.
IconLibrary::IconLibrary(render::TextureStore& store) : store_(store), atlasImage_(BlankAtlas()) {
    atlas_ = store_.Create(atlasImage_);
    placeholder_ = AddCell(Paint(PaintPlaceholder));
    for (const IconArt& icon : InterfaceIcons())
        AddIcon(icon);
    store_.Update(atlas_, atlasImage_);
}

void IconLibrary::Register(const IconArt& icon) {
    if (AddIcon(icon))
        store_.Update(atlas_, atlasImage_);
}

void IconLibrary::Register(const std::vector<IconArt>& icons) {
    bool added = false;
    // AddIcon stands on the left of the || so that it runs for every icon; the other way round,
    // the first success would skip the rest.
    for (const IconArt& icon : icons)
        added = AddIcon(icon) || added;
    if (added)
        store_.Update(atlas_, atlasImage_);
}

bool IconLibrary::AddIcon(const IconArt& icon) {
    if (icon.names.empty() || icon.paint == nullptr) {
        Log::Error("IconLibrary: icon " + NamesOf(icon) + " needs a name and a painter; not registered");
        return false;
    }
    // Both checks come before any painting, so a refused icon uses up no cell. The placeholder
    // counts too, which leaves 63 of the 64 cells for icons.
    if (usedCells_ >= kAtlasColumns * kAtlasRows) {
        Log::Error("IconLibrary: no room left in the atlas for icon " + NamesOf(icon) + "; not registered");
        return false;
    }
    const Sprite sprite = AddCell(Paint(icon.paint));
    // All names share one cell. Replacing a name leaves its former cell occupied, so sprites
    // already handed out still show the old picture, and registering again uses up room.
    for (std::string_view name : icon.names)
        sprites_.insert_or_assign(std::string(name), sprite);
    return true;
}

// Cells fill row by row: with 10 in use, the next is column 2, row 1. The caller must have made
// sure that a cell is free, and the picture must be kIconSize square.
Sprite IconLibrary::AddCell(const render::Image& icon) {
    const int column = usedCells_ % kAtlasColumns;
    const int row = usedCells_ / kAtlasColumns;
    ++usedCells_;
    const size_t rowBytes = static_cast<size_t>(icon.width * 4);
    for (int y = 0; y < icon.height; ++y) {
        size_t from = static_cast<size_t>(y) * rowBytes;
        // A row of the atlas is wider than a row of the icon, so the rows are copied one at a time
        // to their own byte offsets.
        size_t to = static_cast<size_t>(((row * kIconSize + y) * atlasImage_.width + column * kIconSize) * 4);
        std::memcpy(&atlasImage_.rgba[to], &icon.rgba[from], rowBytes);
    }
    const float size = static_cast<float>(kIconSize);
    const float width = static_cast<float>(atlasImage_.width);
    const float height = static_cast<float>(atlasImage_.height);
    // The rectangle is in fractions of the atlas: column 2, row 1 starts at 128 / 512 = 0.25 and
    // 64 / 512 = 0.125, and is 0.125 wide and high.
    const Rect cell{static_cast<float>(column) * size / width, static_cast<float>(row) * size / height,
                    size / width, size / height};
    return {atlas_, cell, Vector2{size, size}};
}

Sprite IconLibrary::Find(std::string_view name) const {
    auto found = sprites_.find(name);
    if (found != sprites_.end())
        return found->second;
    // The insertion succeeds only the first time a name is missed, which limits the warning to one
    // per name even when the lookup is repeated each frame.
    if (reportedUnknown_.insert(std::string(name)).second)
        Log::Warning("IconLibrary: no icon named '" + std::string(name) + "', showing the placeholder");
    return placeholder_;
}

// Lists aliases as well as main names, in the map's sorted order.
std::vector<std::string> IconLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : sprites_)
        names.push_back(entry.first);
    return names;
}

Sprite IconLibrary::Get(const World& world, std::string_view name) {
    if (const IconLibrary* library = world.GetServices().Find<IconLibrary>())
        return library->Find(name);
    Log::Error("IconLibrary: no icon library exists yet (asked for '" + std::string(name) + "')");
    return {};
}

}  // namespace engine::ui
