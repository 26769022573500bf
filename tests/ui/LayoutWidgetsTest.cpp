/*
 * Checks the layout groups by building small element trees, forcing a layout and comparing the
 * resulting rectangles with numbers worked out by hand. The form tests share a fixture whose
 * children come in pairs, a label and then its field; the box test builds its own scene. Positions
 * and sizes are read after the forced rebuild, which is when the groups place their children.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjectFactory.h"
#include "engine/ui/UiTestScene.h"
#include "ui/FormLayoutGroup.h"
#include "ui/HorizontalBox.h"
#include "ui/VerticalBox.h"

namespace crownfield {
namespace {

using engine::ui::Rect;
using engine::ui::RectAxis;
using engine::ui::RectTransform;

// A 400-unit wide form with margins of 10 left and right and 5 at the top and bottom.
class FormLayout : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& object = scene.Element("Form", {0, 0, 400, 300});
        form = &object.AddComponent<FormLayoutGroup>();
        form->SetPadding({10.0f, 10.0f, 5.0f, 5.0f});
        formRect = object.GetComponent<RectTransform>();
    }
    // Children start 20 high and prefer another height, so a height of 30 after the layout shows
    // that the group applied the preferred one.
    RectTransform& AddChild(float preferredHeight) {
        engine::SceneObject& child = scene.Element("Child", {0, 0, 50, 20}, &form->GetObject());
        child.AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(preferredHeight);
        children.push_back(child.GetComponent<RectTransform>());
        return *children.back();
    }
    // The child's rectangle in the form's space, measured from the form's top-left corner (y down).
    Rect FromTopLeft(const RectTransform& child) const {
        const Rect form = formRect->GetScreenRect();
        const Rect own = child.GetScreenRect();
        // Screen y grows upwards, so the distance down from the form's top is its upper edge minus
        // the child's: with upper edges at 300 and 295 the result is 5.
        return {own.x - form.x, form.YMax() - own.YMax(), own.width, own.height};
    }
    void Layout() { engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*formRect); }

    engine::ui::UiTestScene scene;
    FormLayoutGroup* form = nullptr;
    RectTransform* formRect = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(FormLayout, LabelsAndFieldsShareRowsAndSplitTheInnerWidth) {
    for (int i = 0; i < 4; ++i)
        AddChild(30.0f);
    form->verticalGap = 4.0f;
    Layout();

    struct Expected {
        float x, y, width;
    };
    // The margins leave 400 - 20 = 380. A label takes 0.3 of that, 114, from x = 10; a field takes
    // 0.6, 228, and ends at the right margin, so it starts at 390 - 228 = 162. The second row
    // starts at 5 + 30 + 4 = 39.
    const Expected expected[] = {{10, 5, 114}, {162, 5, 228}, {10, 39, 114}, {162, 39, 228}};
    for (size_t i = 0; i < children.size(); ++i) {
        const Rect placed = FromTopLeft(*children[i]);
        EXPECT_NEAR(placed.x, expected[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(placed.y, expected[i].y, 1e-3f) << "child " << i;
        EXPECT_NEAR(placed.width, expected[i].width, 1e-3f) << "child " << i;
        EXPECT_NEAR(placed.height, 30.0f, 1e-3f) << "child " << i;
    }
}

TEST_F(FormLayout, ReportsTheHeightOfItsRowsAndAnOddChildOpensARowOfItsOwn) {
    struct Case {
        int children;
        int rows;
    };
    // The cases build on each other: the second adds one child to the four already there. Five
    // children make three rows and a height of 3 * 30 + 10 = 100.
    for (Case c : {Case{4, 2}, Case{5, 3}}) {
        while (static_cast<int>(children.size()) < c.children)
            AddChild(30.0f);
        Layout();
        EXPECT_EQ(FormLayoutGroup::RowCount(c.children), c.rows);
        // Rows take the tallest current height (30 after the layout) plus the top and bottom margins.
        EXPECT_NEAR(engine::ui::LayoutUtility::GetPreferredSize(*formRect, RectAxis::Vertical),
                    30.0f * static_cast<float>(c.rows) + 10.0f, 1e-3f)
            << c.children << " children";
    }
    // The fifth child starts the third row, at 5 + 2 * 30 = 65.
    const Rect lastLabel = FromTopLeft(*children[4]);
    EXPECT_NEAR(lastLabel.y, 65.0f, 1e-3f) << "third row";
    EXPECT_NEAR(lastLabel.x, 10.0f, 1e-3f) << "a label without a field";
}

TEST_F(FormLayout, AnEmptyFormHasOnlyItsMarginsAndNoBrokenNumbers) {
    // A gap belongs between rows, so with no rows the 8 must be neither added nor subtracted; 5 +
    // 5 = 10 remains.
    form->verticalGap = 8.0f;
    Layout();
    const float height = engine::ui::LayoutUtility::GetPreferredSize(*formRect, RectAxis::Vertical);
    EXPECT_TRUE(std::isfinite(height));
    EXPECT_FLOAT_EQ(height, 10.0f);
}

TEST(SelfSizingBoxes, TakeWhatTheirTextPrefersAlongTheirOwnAxisOnly) {
    engine::ui::UiTestScene scene;
    engine::SceneObject& row = scene.Element("Row", {0, 0, 10, 10});
    auto& text = row.AddComponent<engine::ui::Text>();
    text.SetText("Level up!");
    row.AddComponent<HorizontalBox>();
    engine::SceneObject& column = scene.Element("Column", {0, 0, 10, 10});
    column.AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(120.0f);
    column.AddComponent<VerticalBox>();

    // Both elements start at 10 by 10, so a 10 left afterwards marks the axis that the box did not
    // touch.
    for (engine::SceneObject* object : {&row, &column})
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*object->GetComponent<RectTransform>());

    const engine::Vector2 rowSize = row.GetComponent<RectTransform>()->GetSize();
    EXPECT_NEAR(rowSize.x, text.GetPreferredSize().x, 1e-3f);
    EXPECT_FLOAT_EQ(rowSize.y, 10.0f) << "a horizontal box leaves its height alone";
    const engine::Vector2 columnSize = column.GetComponent<RectTransform>()->GetSize();
    EXPECT_FLOAT_EQ(columnSize.y, 120.0f);
    EXPECT_FLOAT_EQ(columnSize.x, 10.0f);
    EXPECT_TRUE(row.GetComponent<HorizontalBox>()->DrivesSize());

    // DrivesSize depends on the enabled state, not just on the component being there.
    row.GetComponent<HorizontalBox>()->SetEnabled(false);
    EXPECT_FALSE(row.GetComponent<HorizontalBox>()->DrivesSize());
}

}  // namespace
}  // namespace crownfield
