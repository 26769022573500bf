/*
 * Builds the stations, the horse with its camera, and the map dialog of fast travel from level
 * entries. Each Read works in two phases: it checks the entry and copies its values into settings,
 * then returns a step that creates the objects from that copy. Stations, kingdoms and map buttons
 * come from separate entries, so they are joined through context.Link, by the ids under which
 * their objects are registered. The map projects station positions through its own camera to place
 * the buttons on the picture that camera draws.
 */
#include "player/travel/FastTravelBuilder.h"

#include <optional>
#include <string>
#include <vector>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/SphereVolume.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ZoneGround.h"
#include "military/StyleBuilder.h"
#include "military/StyleController.h"
#include "military/conquest/CameraShotPrefab.h"
#include "military/conquest/KingdomBuilder.h"
#include "military/conquest/KingdomController.h"
#include "player/travel/FastTravelController.h"
#include "player/travel/FastTravelManager.h"
#include "player/travel/FastTravelPopup.h"
#include "player/travel/HorseController.h"
#include "player/travel/MinimapLocationController.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileFeaturePrefab.h"
#include "ui/DialogFrame.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

const engine::Color kPost{0.45f, 0.32f, 0.2f, 1.0f};
const engine::Color kShoe{0.75f, 0.75f, 0.78f, 1.0f};
// Half transparent, so the land shows through the zone's ground.
const engine::Color kZone{0.75f, 0.62f, 0.42f, 0.5f};
const engine::Color kHorse{0.52f, 0.34f, 0.2f, 1.0f};
const engine::Color kMane{0.2f, 0.14f, 0.1f, 1.0f};

// The initialisers here are also the fallbacks Read passes on for keys the entry leaves out.
struct StationSettings {
    SavedLevelId id;
    Placement placement;
    LevelReference style;
    std::optional<LevelReference> kingdom;
    // The default keeps clear of the default zone: 4 away, against a radius of 2 plus 1.5 for the
    // hero's body. A radius of 2.5 or more needs a farther stop as well.
    engine::Vector3 stop{0.0f, 0.0f, -4.0f};
    float radius = 2.0f;
    TileFeaturePrefab feature;
};

// A post with a sign in the station's colours and a horseshoe on it.
// The style sits on the station's root, above its zone: a zone is open while the style is captured.
StyleController& BuildSignpost(engine::SceneObject& root, engine::SceneObject& content,
                               LevelBuildContext& context) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& sign = context.CreateChild("Signpost", content);
    sign.GetTransform().SetLocalPosition({1.6f, 0.0f, 0.8f});
    PrimitivePart{"Post", meshes.Box({0.25f, 2.6f, 0.25f}), kPost, {0, 1.3f, 0}}.AddTo(sign, context);
    // The board is the one part handed to the style as a main-colour renderer, so kPost is just
    // its colour until the style paints it. The post and the horseshoe keep their own colours.
    engine::render::MeshRenderer& board = PrimitivePart{
        std::string(StyleController::MAIN_COLOR_MATERIAL),
        meshes.Box({1.4f, 1.0f, 0.15f}),
        kPost,
        {0, 2.3f, 0}}.AddTo(sign, context);
    // The board is 0.15 thick, so its face lies at z -0.075; at -0.1 the ring sits just in front
    // of it instead of vanishing inside.
    PrimitivePart{"Horseshoe", meshes.Ring(0.25f, 0.38f, 16), kShoe, {0, 2.3f, -0.1f}}
        .AddTo(sign, context)
        .GetTransform()
        .SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
    auto& style = root.AddComponent<StyleController>();
    style.SetMainColorRenderers({&board});
    return style;
}

// A body, a neck and head, four legs and a mane; the body turns to where it gallops.
engine::SceneObject& BuildHorseLook(engine::SceneObject& horse, LevelBuildContext& context) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    // The parts hang under a child of their own, which lets the look turn separately from the
    // object that is moved along the ground.
    engine::SceneObject& body = context.CreateChild("Body", horse);
    // Parts are placed by their centres: legs 0.9 high at y 0.45 reach from 0 to 0.9, where the
    // trunk, 0.8 high at 1.3, begins. Changing one height means moving the others.
    PrimitivePart{"Trunk", meshes.Box({0.9f, 0.8f, 2.0f}), kHorse, {0, 1.3f, 0}}.AddTo(body, context);
    PrimitivePart{"Neck", meshes.Box({0.45f, 0.9f, 0.5f}), kHorse, {0, 1.9f, 1.0f}}.AddTo(body, context);
    PrimitivePart{"Head", meshes.Box({0.4f, 0.4f, 0.8f}), kHorse, {0, 2.3f, 1.4f}}.AddTo(body, context);
    PrimitivePart{"Mane", meshes.Box({0.15f, 0.7f, 0.4f}), kMane, {0, 2.1f, 0.85f}}.AddTo(body, context);
    for (const engine::Vector3 leg :
         {engine::Vector3{-0.3f, 0.45f, 0.75f}, engine::Vector3{0.3f, 0.45f, 0.75f},
          engine::Vector3{-0.3f, 0.45f, -0.75f}, engine::Vector3{0.3f, 0.45f, -0.75f}})
        PrimitivePart{"Leg", meshes.Box({0.2f, 0.9f, 0.2f}), kHorse, leg}.AddTo(body, context);
    return body;
}

}  // namespace

BuildStep FastTravelStationBuilder::Read(LevelNode& entry) const {
    StationSettings settings;
    settings.id = entry.RequireSavedId(kIdSpace, kSavePrefix);
    settings.placement = Placement::Read(entry);
    settings.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    settings.kingdom = entry.OptionalReference("kingdom", KingdomBuilder::kIdSpace);
    settings.stop = entry.OptionalVector3("stop", settings.stop);
    settings.radius = ReadPositive(entry, "radius", settings.radius);
    settings.feature = TileFeaturePrefab::Read(entry);
    // Captures settings by value, because the step runs after Read has returned and its locals are
    // gone.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& root = context.CreateObject("Station " + settings.id.level.id);
        settings.placement.ApplyTo(root.GetTransform());
        // The entry yields two ids: the saved one names the station's state in the save, while the
        // level one, registered below, is what other entries refer to.
        root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
        engine::SceneObject* content = &root;
        // With a tile feature the visible parts go under a separate Content child, so the feature
        // can act on them while the root keeps the saved entity and the style. Without one,
        // content is the root itself and no extra object is made.
        if (settings.feature.Any()) {
            content = &context.CreateChild("Content", root);
            settings.feature.AddTo(root, *content, context);
        }
        StyleController& style = BuildSignpost(root, *content, context);
        StyleBuilder::LinkStyle(context, settings.style, root);
        engine::SceneObject& zone = context.CreateChild("Zone", *content);
        ZoneGround ground;
        ground.radius = settings.radius;
        ground.color = kZone;
        ground.AddTo(zone, context, &zone.AddComponent<engine::physics::SphereVolume>());
        // The controller sits on the zone, not on the root, so code that is given the station's
        // root has to search its children for it, as the map does.
        auto& station = zone.AddComponent<FastTravelController>();
        engine::SceneObject& stop = context.CreateChild("Stop", *content);
        stop.GetTransform().SetLocalPosition(settings.stop);
        station.SetStopPosition(&stop);
        auto& trigger = zone.AddComponent<InteractionTrigger>();
        trigger.SetController(&station);
        // Makes the root the target of links to this id; the map takes its position and finds the
        // controller from it.
        context.Register(settings.id.level, root);
        // A station without a kingdom has no capture to wait for, so it is marked captured here
        // and needs no link.
        if (!settings.kingdom) {
            style.SetCaptured(true);  // home
            return &root;
        }
        // The link may run after this step has ended, so it holds handles, which can be tested for
        // objects that are gone, rather than references.
        const engine::Handle<StyleController> styled(style);
        const engine::Handle<engine::SceneObject> stationObject(root);
        context.Link(*settings.kingdom, [styled, stationObject](engine::SceneObject& kingdomObject) {
            KingdomController* kingdom = kingdomObject.GetComponentInChildren<KingdomController>(true);
            if (kingdom == nullptr || !styled || !stationObject)
                return;
            // Joins both directions of the pair: the kingdom learns which station belongs to it,
            // which the map asks for later, and takes the station's style among those it paints on
            // capture.
            kingdom->SetFastTravelStation(stationObject.Get());
            kingdom->AddPaintOnCapture(*styled.Get());
        });
        return &root;
    };
}

BuildStep FastTravelBuilder::Read(LevelNode& entry) const {
    const float speed = ReadPositive(entry, "speed", 12.0f);
    const engine::Vector3 offset = entry.OptionalVector3("cameraOffset", {0.0f, 20.0f, -16.0f});
    return [speed, offset](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& root = context.CreateObject("Fast Travel");
        auto& manager = root.AddComponent<FastTravelManager>();
        engine::SceneObject& horseObject = context.CreateChild("Horse", root);
        auto& agent = horseObject.AddComponent<engine::navigation::NavigationAgent>();
        agent.speed = speed;
        // Acceleration grows with the speed, so the time to reach full gallop stays a third of a
        // second: 12 / 36 at the default, and the same at 24 / 72.
        agent.acceleration = speed * 3.0f;
        auto& horse = horseObject.AddComponent<HorseController>();
        // The agent moves the outer object, while the controller receives the Body child as the
        // character to turn.
        horse.SetCharacter(&BuildHorseLook(horseObject, context));
        manager.SetHorse(&horse);
        engine::SceneObject& camera = context.CreateChild("Travel Camera", root);
        auto& shot = camera.AddComponent<engine::render::VirtualCamera>();
        // One step above the conquest shots, so the two kinds never tie in priority.
        shot.SetPriority(CameraShotPrefab::PRIORITY + 1);
        shot.Follow(&horseObject, offset);
        shot.SetLookAtTarget(true);
        manager.SetCamera(&camera);
        return &root;
    };
}

namespace {

// Shared by the map panel, the camera's screen, the render target and the projection of the
// buttons. They must agree, or a button would no longer lie over its station in the picture.
constexpr engine::Vector2 kMapSize{640.0f, 360.0f};

// A valid location has exactly one of the two references. The path is kept for the build step,
// which can no longer ask the level node where a problem lies.
struct LocationSettings {
    std::optional<LevelReference> kingdom;
    std::optional<LevelReference> station;
    std::string title;
    std::string path;
};

struct MapSettings {
    CameraShotPrefab camera;
    std::vector<LocationSettings> locations;
};

// The location's button over the map where its station shows, `point` pixels from the map's bottom left.
MinimapLocationController& BuildLocation(engine::SceneObject& map, const std::string& name) {
    using namespace InterfaceParts;
    engine::ui::Button& button = CaptionButton(map, name, name, {{0, 0}, {110, 40}, {}}, kAccentColor);
    auto& location = button.GetObject().AddComponent<MinimapLocationController>();
    location.SetButton(&button);
    engine::ui::Image& locked = Panel(button.GetObject(), "Locked", {{0.5f, 0.5f}, {110, 40}, {}}, kDimColor);
    // The dimming cover lies over the button, so it must let the pointer through to the button
    // underneath.
    locked.SetRaycastTarget(false);
    location.SetLocked(&locked.GetObject());
    location.SetUnlocked(&Element(button.GetObject(), "Unlocked", {{0.5f, 0.5f}, {1, 1}, {}}));
    return location;
}

void PlaceOnMap(MinimapLocationController& location, const engine::render::Camera& camera,
                const engine::Vector3& world) {
    // Projecting with the map's own size gives pixels that serve directly as panel coordinates: a
    // point in the middle of the camera's view comes out at (320, 180).
    const engine::Vector3 point = camera.WorldToScreenPoint(world, kMapSize);
    if (auto* rect = location.GetObject().GetComponent<engine::ui::RectTransform>()) {
        // The pivot moves to the middle so that the button is centred on the point: 110 wide at x
        // 320, it spans 265 to 375.
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({point.x, point.y});
    }
}

}  // namespace

BuildStep FastTravelMapBuilder::Read(LevelNode& entry) const {
    MapSettings settings;
    // A missing camera is reported without leaving Read, so mistakes in the locations are reported
    // in the same pass.
    if (std::optional<CameraShotPrefab> shot = CameraShotPrefab::Read(entry, "camera"))
        settings.camera = *shot;
    else
        entry.Error("camera", "is missing: the map's camera {position, lookAt}");
    for (LevelNode& node : entry.RequireObjectArray("locations")) {
        LocationSettings location;
        location.kingdom = node.OptionalReference("kingdom", KingdomBuilder::kIdSpace);
        location.station = node.OptionalReference("station", FastTravelStationBuilder::kIdSpace);
        location.path = node.PathOf("kingdom");
        // Picks the id that stands in for a missing title, the kingdom's before the station's: a
        // kingdom "north" without a title gives a button named "north". With neither, the title is
        // empty. The pointer refers into the local location and is used before that is copied into
        // the list.
        const LevelReference* named = location.kingdom   ? &*location.kingdom
                                      : location.station ? &*location.station
                                                         : nullptr;
        location.title = node.OptionalString("title", named != nullptr ? named->target.id : std::string());
        // Equal flags mean that both references are given or neither is, and both cases are
        // errors.
        if (location.kingdom.has_value() == location.station.has_value())
            node.Error("kingdom", "a location needs either a kingdom or a station");
        settings.locations.push_back(location);
    }
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject* parent = context.GetParent();
        // Without a parent to hang the dialog on, a plain holder object is created for it.
        engine::SceneObject& holder = parent != nullptr ? *parent : context.CreateObject("Dialogs");
        DialogFrame frame = DialogFrame::Build(holder, "Fast Travel Dialog", "Ride to", "Close", {720, 520});
        auto& popup = frame.root->AddComponent<FastTravelPopup>();
        popup.SetOverlay(frame.overlay);
        popup.SetCloseButton(frame.closeButton);

        engine::SceneObject& cameraObject = context.CreateObject("Minimap Camera");
        // The camera gets its pose, field of view and size before any location is linked, because
        // PlaceOnMap projects through it.
        cameraObject.GetTransform().SetPosition(settings.camera.position);
        cameraObject.GetTransform().SetRotation(settings.camera.rotation);
        auto& camera = cameraObject.AddComponent<engine::render::Camera>();
        camera.SetFieldOfView(settings.camera.fieldOfView);
        camera.SetScreenSize(static_cast<int>(kMapSize.x), static_cast<int>(kMapSize.y));
        engine::ui::Image& map = InterfaceParts::Panel(*frame.panel, "Map", {{0.5f, 0.5f}, kMapSize, {0, 4}},
                                                       engine::Color::White());
        // The texture store is optional: without it the map panel stays plain white and the camera
        // gets no target texture. With it, the camera draws into the same texture the panel shows,
        // taking its full 0 to 1 area.
        if (auto* textures = context.GetWorld().GetServices().Find<engine::render::TextureStore>()) {
            const uint8_t flat[4] = {92, 140, 70, 255};
            const engine::render::TextureId texture = textures->CreateRenderTarget(
                static_cast<int>(kMapSize.x), static_cast<int>(kMapSize.y), flat);
            camera.SetTargetTexture(texture);
            map.SetSprite({texture, {0, 0, 1, 1}, kMapSize});
        }
        popup.SetMinimapCamera(&cameraObject);

        const engine::Handle<engine::render::Camera> cameraHandle(camera);
        for (const LocationSettings& location : settings.locations) {
            MinimapLocationController& button = BuildLocation(map.GetObject(), location.title);
            const engine::Handle<MinimapLocationController> handle(button);
            // A home station is linked directly and needs no kingdom; the continue keeps such a
            // location away from the kingdom link below, which dereferences location.kingdom.
            if (location.station) {
                context.Link(*location.station, [handle, cameraHandle](engine::SceneObject& station) {
                    if (!handle || !cameraHandle)
                        return;
                    handle->SetStation(station.GetComponentInChildren<FastTravelController>(true));
                    // The position is read once, when the link runs, so a button does not follow a
                    // station that is moved afterwards. It marks the station's root, not the stop
                    // where the horse halts.
                    PlaceOnMap(*handle.Get(), *cameraHandle.Get(), station.GetTransform().GetPosition());
                });
                continue;
            }
            // The kingdom's station is given by the station's own entry, which may come later: placed
            // once every link has run.
            context.Link(*location.kingdom, [handle, cameraHandle,
                                             location](engine::SceneObject& kingdomObject) {
                KingdomController* kingdom = kingdomObject.GetComponentInChildren<KingdomController>(true);
                if (!handle || !cameraHandle || kingdom == nullptr)
                    return;
                // The kingdom is set before its station is looked up, so a kingdom without one
                // still has its button bound to it. The error is logged and the button stays where
                // BuildLocation put it.
                handle->SetKingdom(kingdom);
                engine::SceneObject* station = kingdom->FastTravelStation();
                if (station == nullptr) {
                    engine::Log::Error("[Level] " + location.path + ": '" + location.kingdom->target.id +
                                       "' has no fast-travel station to ride to");
                    return;
                }
                PlaceOnMap(*handle.Get(), *cameraHandle.Get(), station->GetTransform().GetPosition());
            });
        }
        return frame.root;
    };
}

}  // namespace crownfield
