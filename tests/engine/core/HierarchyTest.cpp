/*
 * Tests the object tree: the order of siblings, moving objects between parents, and finding
 * components up and down the tree, along with the layer names and masks. The expected poses follow
 * from scaling a local position by the parent and adding the parent's position. The queries use a
 * base component and one derived from it to show which types match.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Marker : Component {
    int id = 0;
};
// Derives from Marker, so a query for Marker finds it too, while a query for OtherMarker passes
// over plain Markers.
struct OtherMarker : Marker {};

TEST(Hierarchy, SiblingOrderAndIndices) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& a = world.CreateObject("a", &parent);
    SceneObject& b = world.CreateObject("b", &parent);
    SceneObject& c = world.CreateObject("c", &parent);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // The order a, b, c becomes b, c, a here, and then c, b, a once c is put at index 0.
    a.SetAsLastSibling();
    EXPECT_EQ(parent.GetChildren(), (std::vector<SceneObject*>{&b, &c, &a}));
    c.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChildren(), (std::vector<SceneObject*>{&c, &b, &a}));
    EXPECT_EQ(parent.FindChild("b"), &b);
}

TEST(Hierarchy, ReparentKeepsWorldOrLocalValues) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    SceneObject& object = world.CreateObject("object");
    object.GetTransform().SetPosition({12.0f, 0.0f, 4.0f});

    // With true the world pose stays and the local one is worked out anew: x is (12 - 10) / 2 = 1,
    // z is 4 / 2 = 2, and the parent's doubling is offset so that the world scale stays 1.
    object.SetParent(&parent, true);
    EXPECT_FLOAT_EQ(object.GetTransform().GetPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().GetLocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().GetLocalPosition().z, 2.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().GetLossyScale().x, 1.0f);

    SceneObject& other = world.CreateObject("other");
    other.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // With false the local values stay and the world pose changes: 10 + 2 * 1 = 12.
    other.SetParent(&parent, false);
    EXPECT_FLOAT_EQ(other.GetTransform().GetPosition().x, 12.0f);
}

TEST(Hierarchy, CannotParentUnderOwnDescendant) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& child = world.CreateObject("child", &root);
    // The call must leave the tree unchanged; otherwise root would be its own ancestor and a walk
    // up the parents would never end.
    root.SetParent(&child);
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(child.GetParent(), &root);
}

TEST(Hierarchy, ComponentQueries) {
    World world;
    SceneObject& root = world.CreateObject("root");
    root.AddComponent<Marker>().id = 1;
    SceneObject& left = world.CreateObject("left", &root);
    left.AddComponent<OtherMarker>().id = 2;
    SceneObject& leftLeaf = world.CreateObject("leftLeaf", &left);
    leftLeaf.AddComponent<Marker>().id = 3;
    SceneObject& right = world.CreateObject("right", &root);
    right.AddComponent<Marker>().id = 4;
    right.SetActive(false);

    auto ids = [](const std::vector<Marker*>& found) {
        std::vector<int> result;
        for (Marker* m : found)
            result.push_back(m->id);
        return result;
    };
    // The search goes depth first, parent before children and siblings in order, so leftLeaf (3)
    // comes before right (4). The inactive right is left out unless true is passed.
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    // The leaf's own plain Marker does not match this type, so the search goes on to the parent.
    EXPECT_EQ(leftLeaf.GetComponentInParent<OtherMarker>()->id, 2);
    EXPECT_EQ(leftLeaf.GetComponentInParent<Marker>()->id, 3) << "own object first";
    EXPECT_EQ(ids(world.FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    // The component already there is returned even on an inactive object, and no second one is
    // added.
    EXPECT_EQ(&right.GetOrAddComponent<Marker>(), right.GetComponent<Marker>());
    EXPECT_EQ(right.GetComponents<Marker>().size(), 1u);
}

TEST(Layers, NamesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    for (const Case& c : {Case{"Default", 0}, Case{"UI", 5}, Case{"Tile", 6}, Case{"Fragment", 7},
                          Case{"Player", 8}, Case{"Ore", 9}, Case{"NoSuchLayer", -1}}) {
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    }
    // The unknown name adds no bit. Its layer is -1, which could not be used as a shift count. The
    // result is 64 + 256 = 320.
    uint32_t mask = Layers::GetMask({"Tile", "Player", "NoSuchLayer"});
    EXPECT_EQ(mask, (1u << 6) | (1u << 8));
    EXPECT_TRUE((LayerMask{mask}.Contains(6)));
    EXPECT_FALSE((LayerMask{mask}.Contains(5)));
}

}  // namespace
}  // namespace engine
