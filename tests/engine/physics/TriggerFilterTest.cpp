/*
 * Checks which of two overlapping spheres is told about the other when one of them filters by
 * layer or tag. A table of filter settings drives one test that makes a single step, and a second
 * test changes layers, masks and tags while the overlap itself stays the same. Both set up the
 * scene, call Frame() and then compare the taken journal, so each comparison covers just what was
 * reported since the last one.
 */
#include <string>
#include <vector>

#include "PhysicsTestScene.h"

namespace engine::physics::test {
namespace {

struct FilterCase {
    const char* name;
    std::vector<std::string_view> zoneLayers;  // empty: every layer
    std::vector<std::string> zoneTags;
    const char* visitorLayer;
    const char* visitorTag;
    bool zoneHears;
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerFilters : public PhysicsScene, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TriggerFilters, EachSideHearsOnlyWhatItReactsTo) {
    const FilterCase& c = GetParam();
    SphereVolume& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    if (!c.zoneLayers.empty()) {
        // The names are OR-ed together, so a visitor on one of the layers is enough. With an empty
        // list the sphere keeps its initial mask, which the NoFilter row expects to accept Ore.
        LayerMask mask = LayerMask::Nothing();
        for (std::string_view layer : c.zoneLayers)
            mask.bits |= Layers::GetMask({layer});
        zone.SetReactsTo(mask);
    }
    zone.SetTagFilter(c.zoneTags);
    SphereVolume& visitor = Sphere("Visitor", {0.5f, 0, 0}, 0.5f, false);
    visitor.GetObject().SetLayer(Layer(c.visitorLayer));
    visitor.GetObject().SetTag(c.visitorTag);

    Frame();
    Journal expected;
    if (c.zoneHears)
        expected.push_back("Zone enter Visitor");
    expected.push_back("Visitor enter Zone");  // the visitor reacts to everything
    EXPECT_EQ(TakeJournal(), expected);
}

// Two rows put the word Player in the wrong place on purpose: as the tag when the mask wants a
// layer, and as the layer when the filter wants a tag. Mixing up the two filters would make them
// fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerFilters,
    ::testing::Values(FilterCase{"NoFilter", {}, {}, "Ore", "Untagged", true},
                      FilterCase{"LayerInMask", {"Player"}, {}, "Player", "Untagged", true},
                      FilterCase{"LayerOutsideMask", {"Player"}, {}, "Ore", "Player", false},
                      FilterCase{"OneOfTwoLayers", {"Enemy", "Soldier"}, {}, "Soldier", "Untagged", true},
                      FilterCase{"TagMatches", {}, {"Player"}, "Default", "Player", true},
                      FilterCase{"TagDiffers", {}, {"Player"}, "Player", "Untagged", false},
                      FilterCase{"OneOfTwoTags", {}, {"Enemy", "Player"}, "Default", "Player", true},
                      FilterCase{"LayerAndTagBothNeeded", {"Player"}, {"Player"}, "Player", "Hero", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, AVisitorThatStopsMatchingTheFilterLeavesOnlyThatSide) {
    SphereVolume& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    zone.SetReactsTo(Mask({"Player"}));
    SphereVolume& visitor = Sphere("Visitor", {0.5f, 0, 0}, 0.5f, false);
    visitor.GetObject().SetLayer(Layer("Player"));
    Frame();
    ASSERT_EQ(TakeJournal(), (Journal{"Zone enter Visitor", "Visitor enter Zone"}));

    // The spheres still overlap, so the layer alone has to end the zone's side.
    visitor.GetObject().SetLayer(Layer("Ore"));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone exit Visitor"}));

    visitor.GetObject().SetLayer(Layer("Player"));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone enter Visitor"}));

    zone.SetTagFilter({"Enemy"});
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone exit Visitor"})) << "the zone's own filter changed";
    zone.SetTagFilter({});
    // Both filters change before one step. The visitor is on Player, so the new mask rejects it
    // just as the tag did, and there is no change to report.
    zone.SetReactsTo(Mask({"Ore"}));
    Frame();
    EXPECT_EQ(TakeJournal(), Journal{}) << "the zone hears the Ore layer only";
    zone.SetReactsTo(LayerMask::Everything());
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone enter Visitor"}));

    // The visitor's own pair is untouched by the zone's filter; switching the visitor off ends both.
    visitor.SetEnabled(false);
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone exit Visitor", "Visitor exit Zone"}));
}

}  // namespace
}  // namespace engine::physics::test
