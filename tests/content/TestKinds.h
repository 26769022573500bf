#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/KindRegistry.h"
#include "content/Placement.h"
#include "content/PrefabBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace crownfield::testing {

// What a "plot" entry built: its settings and the neighbours its references resolved to.
struct Plot : engine::Component {
    std::string id;
    float height = 0.0f;
    engine::Color color;
    std::map<std::string, engine::SceneObject*> neighbours;
};

// A small tile-like kind with optional settings of every type and references to other plots.
class PlotBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override {
        LevelId id = entry.RequireId("tile");
        float height = entry.OptionalFloat("height", 1.0f);
        engine::Color color = entry.OptionalColor("color", engine::Color::White());
        engine::Vector3 position = entry.OptionalVector3("position", {});
        entry.OptionalInt("level", 0);
        entry.OptionalBool("locked", false);
        entry.OptionalChoice("shape", {"square", "hex"}, "square");
        std::vector<std::pair<std::string, LevelReference>> neighbours;
        if (std::optional<LevelNode> links = entry.OptionalObject("neighbours")) {
            for (const char* direction : {"north", "east", "south", "west"}) {
                if (std::optional<LevelReference> reference = links->OptionalReference(direction, "tile"))
                    neighbours.emplace_back(direction, *reference);
            }
        }
        return [=](LevelBuildContext& context) -> engine::SceneObject* {
            engine::SceneObject& object = context.CreateObject("Plot " + id.id);
            object.GetTransform().SetLocalPosition(position);
            Plot& plot = object.AddComponent<Plot>();
            plot.id = id.id;
            plot.height = height;
            plot.color = color;
            context.Register(id, object);
            for (const auto& [direction, reference] : neighbours) {
                context.Link(reference, [&plot, direction = direction](engine::SceneObject& target) {
                    plot.neighbours[direction] = &target;
                });
            }
            return &object;
        };
    }
};

// A kind whose settings are all required, with a nested object.
class SignBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override {
        std::string text = entry.RequireString("text");
        entry.RequireFloat("size");
        entry.RequireVector3("position");
        entry.RequireColor("color");
        LevelNode frame = entry.RequireObject("frame");
        frame.RequireInt("width");
        return [text](LevelBuildContext& context) { return &context.CreateObject("Sign " + text); };
    }
};

// What a saving kind built: the id its saved entity would get.
struct Store : engine::Component {
    std::string savedId;
};

// A saving kind whose ids live in their own space; every such kind saves under the prefix "store", so
// two of them can derive the same saved id from the same level id.
class StoreBuilder : public PrefabBuilder {
public:
    explicit StoreBuilder(std::string space) : space_(std::move(space)) {}
    BuildStep Read(LevelNode& entry) const override {
        SavedLevelId id = entry.RequireSavedId(space_, "store");
        return [id](LevelBuildContext& context) -> engine::SceneObject* {
            engine::SceneObject& object = context.CreateObject("Store " + id.level.id);
            object.AddComponent<Store>().savedId = id.saved;
            return &object;
        };
    }

private:
    std::string space_;
};

struct Marker : engine::Component {};

// A world-space kind placed through the shared Placement reader, with a size.
class MarkerBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override {
        const Placement placement = Placement::Read(entry);
        ReadPositive(entry, "size", 1.0f);
        return [placement](LevelBuildContext& context) -> engine::SceneObject* {
            engine::SceneObject& object = context.CreateObject("Marker");
            object.AddComponent<Marker>();
            placement.ApplyTo(object.GetTransform());
            return &object;
        };
    }
};

inline KindRegistry TestKinds() {
    KindRegistry kinds;
    kinds.Register<PlotBuilder>("plot");
    kinds.Register<SignBuilder>("sign");
    kinds.Register<StoreBuilder>("chest", "chest");
    kinds.Register<StoreBuilder>("barn", "barn");
    kinds.Register<MarkerBuilder>("marker");
    return kinds;
}

}  // namespace crownfield::testing
