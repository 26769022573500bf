#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// Kind "fastTravelStation": a station of fast travel, a signpost with a horseshoe on a round zone.
//   id          in the space "station", saved as "station:<id>" (whether its kingdom is captured)
//   position, rotation, scale   see Placement
//   style       the style it is painted in (the kingdom's, or the player's at home)
//   kingdom     optional: the kingdom whose station it is; captured with it. Without one it is the
//               home station, captured from the start
//   stop        where the horse starts and stops and the hero is placed, relative ([0, 0, -4]); farther
//               from the station than its radius and the hero's body (1.5), or the hero arrives
//               standing in the zone and the map opens again
//   radius      of the zone (2)
//   tile, tiles, hint           see TileFeaturePrefab: shown while its land is open
class FastTravelStationBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "station";
    static constexpr const char* kSavePrefix = "station";

    BuildStep Read(LevelNode& entry) const override;
};

// Kind "fastTravel": the manager of the rides with its horse (on the walkable surface, `speed` 12) and
// the travel camera that follows it (`cameraOffset` [0, 20, -16]).
class FastTravelBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

// Kind "fastTravelMap", in a canvas: the map dialog the stations open. A camera above the land
// (`camera` {position, lookAt, fieldOfView}) draws the map into a texture while the dialog is shown;
// `locations` puts a button on the map for each {kingdom} (pressable once it is captured, sending the
// hero to its station) or {station} (the home station, always pressable). A kingdom without a station
// is reported when the level is built.
class FastTravelMapBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
