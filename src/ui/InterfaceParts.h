#pragma once

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace crownfield::InterfaceParts {

// The pieces the heads-up display and the dialogs are made of. Elements are placed by an anchor point
// of their parent that is also their own pivot, so a corner anchor keeps them inside that corner.
struct Box {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{100.0f, 100.0f};
    engine::Vector2 position{};
};

inline constexpr engine::Color kPanelColor{0.08f, 0.10f, 0.14f, 0.78f};
inline constexpr engine::Color kDialogColor{0.13f, 0.16f, 0.22f, 0.97f};
inline constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kAccentColor{0.98f, 0.76f, 0.18f, 1.0f};
inline constexpr engine::Color kTextColor{1.0f, 0.97f, 0.90f, 1.0f};

engine::SceneObject& Element(engine::SceneObject& parent, std::string name, const Box& box);
// Covers the whole parent.
engine::SceneObject& Stretched(engine::SceneObject& parent, std::string name);
engine::ui::Image& Panel(engine::SceneObject& parent, std::string name, const Box& box, engine::Color color);
engine::ui::Image& Icon(engine::SceneObject& parent, std::string name, std::string_view icon, const Box& box);
engine::ui::Text& Label(engine::SceneObject& parent, std::string name, std::string text, const Box& box,
                        float fontSize,
                        engine::ui::Alignment alignment = engine::ui::Alignment::MiddleCenter);
// A coloured button with a centred caption.
engine::ui::Button& CaptionButton(engine::SceneObject& parent, std::string name, std::string caption,
                                  const Box& box, engine::Color color);

}  // namespace crownfield::InterfaceParts
