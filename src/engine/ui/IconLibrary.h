#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {
class World;
}

namespace engine::ui {

struct IconArt;

// Icons painted from vector shapes into one atlas in a texture store: the engine's interface symbols
// from the start, and what the game registers at start-up (its currencies, say). The atlas has a cell
// for each icon, fixed once painted, and is repainted in place under the same texture, so a sprite
// taken before a later registration stays right. The game host registers its library in its world's
// services, where IconLibrary::Get finds it. The store must outlive the library.
class IconLibrary {
public:
    static constexpr int kIconSize = 64;
    // The atlas's grid; its first cell holds the placeholder.
    static constexpr int kAtlasColumns = 8;
    static constexpr int kAtlasRows = 8;

    explicit IconLibrary(render::TextureStore& store);
    ~IconLibrary() = default;
    IconLibrary(const IconLibrary&) = delete;
    IconLibrary& operator=(const IconLibrary&) = delete;

    // Paints `icon` into the next free cell; its names answer with it from now on (a name already
    // known moves to the new picture). An icon without a name or a painter, or one that finds no free
    // cell, is refused with a log line, and its names keep showing what they showed.
    void Register(const IconArt& icon);
    // The same for several icons, with one copy of the atlas into the store at the end.
    void Register(const std::vector<IconArt>& icons);

    bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    // The named icon; an unknown name gives the placeholder checkerboard and one log line per name.
    Sprite Find(std::string_view name) const;
    const Sprite& Placeholder() const { return placeholder_; }
    std::vector<std::string> Names() const;
    render::TextureId Atlas() const { return atlas_; }

    // The icon from `world`'s library; without a library a flat sprite and a log line.
    static Sprite Get(const World& world, std::string_view name);

private:
    // Paints the icon into the CPU copy of the atlas; false (logged) when refused.
    bool AddIcon(const IconArt& icon);
    // Copies the painted picture into the next cell and returns the cell's sprite.
    Sprite AddCell(const render::Image& icon);

    render::TextureStore& store_;
    render::Image atlasImage_;
    int usedCells_ = 0;
    std::map<std::string, Sprite, std::less<>> sprites_;
    Sprite placeholder_;
    render::TextureId atlas_ = 0;
    mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine::ui
