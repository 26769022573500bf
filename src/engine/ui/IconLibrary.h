#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// The game's icons, painted from vector shapes into one atlas in a texture store when the library is
// made. The newest library is the current one, which IconLibrary::Get asks.
class IconLibrary {
public:
    static constexpr int kIconSize = 64;

    explicit IconLibrary(render::TextureStore& store);
    ~IconLibrary();
    IconLibrary(const IconLibrary&) = delete;
    IconLibrary& operator=(const IconLibrary&) = delete;

    bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    // The named icon; an unknown name gives the placeholder checkerboard and one log line per name.
    Sprite Find(std::string_view name) const;
    const Sprite& Placeholder() const { return placeholder_; }
    std::vector<std::string> Names() const;
    render::TextureId Atlas() const { return atlas_; }

    // The current library's icon; without a library a flat sprite and a log line.
    static Sprite Get(std::string_view name);
    static IconLibrary* Current() { return current_; }

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    Sprite placeholder_;
    render::TextureId atlas_ = 0;
    mutable std::set<std::string, std::less<>> reportedUnknown_;

    static inline IconLibrary* current_ = nullptr;
};

}  // namespace engine::ui
