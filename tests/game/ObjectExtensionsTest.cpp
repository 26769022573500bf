/*
 * Checks two helpers for object trees on a list with three rows: DestroyChildren, which empties a
 * parent, and FindObject, which looks up a component by path. The tests separate what has happened
 * when the call returns from what takes effect with the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/ObjectExtensions.h"

namespace crownfield {
namespace {

class ObjectExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = &world().CreateObject("List");
        for (const char* name : {"Row 1", "Row 2", "Row 3"})
            rows.emplace_back(&world().CreateObject(name, list));
    }
    engine::World& world() { return engine.GetWorld(); }

    engine::Engine engine;
    engine::SceneObject* list = nullptr;
    // Handles, because the rows are asked whether they are alive after they have been destroyed.
    std::vector<engine::Handle<engine::SceneObject>> rows;
};

TEST_F(ObjectExtensionsTest, DestroyChildrenEmptiesTheParentAtOnce) {
    ObjectExtensions::DestroyChildren(*list);

    EXPECT_EQ(list->GetChildCount(), 0u) << "before the end of the frame";
    // Detaching shows at once in the child count; whether the rows are really gone is checked only
    // after a frame.
    testing::StepFrames(engine, 1);
    for (const auto& row : rows)
        EXPECT_FALSE(row.IsAlive());
    EXPECT_TRUE(list->IsAlive());
}

TEST_F(ObjectExtensionsTest, DestroyChildrenHandsEachDetachedChildToTheCallbackInOrder) {
    std::vector<std::string> seen;
    // The callback sits between detaching and destroying, so it can still read the child, but can
    // no longer reach the list through it.
    ObjectExtensions::DestroyChildren(*list, [&](engine::SceneObject& child) {
        EXPECT_EQ(child.GetParent(), nullptr) << "detached before the callback";
        EXPECT_TRUE(child.IsAlive()) << "destroyed only after it";
        seen.push_back(child.GetName());
    });

    EXPECT_EQ(seen, (std::vector<std::string>{"Row 1", "Row 2", "Row 3"}));
    EXPECT_EQ(list->GetChildCount(), 0u);
}

TEST_F(ObjectExtensionsTest, FindObjectFollowsAPathAndNeedsTheComponent) {
    // Placed under "Row 2", which gives the path "Row 2/Icon" as seen from the list; the list's
    // own name is not part of it.
    engine::SceneObject& icon = world().CreateObject("Icon", rows[1].Get());
    auto& image = icon.AddComponent<engine::ui::Image>();

    EXPECT_EQ(ObjectExtensions::FindObject<engine::ui::Image>(*list, "Row 2/Icon"), &image);
    EXPECT_EQ(ObjectExtensions::FindObject<engine::ui::Image>(list->GetTransform(), "Row 2/Icon"), &image);
    // The path leads to an object, but one without an image. That gives null, just like the path
    // below that leads nowhere.
    EXPECT_EQ(ObjectExtensions::FindObject<engine::ui::Image>(*list, "Row 2"), nullptr) << "no image there";
    EXPECT_EQ(ObjectExtensions::FindObject<engine::ui::Image>(*list, "Row 9/Icon"), nullptr);
}

}  // namespace
}  // namespace crownfield
