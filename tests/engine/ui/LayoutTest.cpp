/*
 * Checks where the layout components place and size their children. Tests build a group with
 * children of known sizes, run a rebuild and compare the resulting rectangles with values worked
 * out by hand. Row, column and grid cases are table driven; the later tests cover fitting a
 * container to its content, choosing between several sources of a size, nested groups, and the
 * rebuild that happens when a frame is drawn. Setters alone are not relied on to move anything:
 * results are read after a rebuild or after the draw list is built.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

// A negative size means that the layout element has no opinion on that value; zero would be a real
// size.
constexpr float kUnset = -1.0f;

// Each field left out of a case stays unset, so a case names only the sizes that matter to it.
struct ChildSpec {
    Vector2 min{kUnset, kUnset};
    Vector2 preferred{kUnset, kUnset};
    Vector2 flexible{kUnset, kUnset};
    Vector2 size{};  // the child's own size, for groups that do not control it
};

// One row or column setup with the rectangles it must produce. The padding is written left, right,
// top, bottom, and expected must hold one rectangle for each entry in children.
struct GroupCase {
    const char* name;
    bool vertical;
    Vector2 groupSize;
    Padding padding;
    float spacing;
    bool control;  // both axes
    bool expandWidth, expandHeight;
    Alignment alignment;
    std::vector<ChildSpec> children;
    std::vector<Rect> expected;  // in the group, from its bottom left
};

// Lets GoogleTest print the case's name in place of its raw bytes.
void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.name;
}

// Compares each side on its own, so a failure shows which one is off, with the child named by the
// last argument. The tolerance absorbs rounding from shared-out sizes.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Passes unset values straight through and returns the element, so that a test can change a size
// later and rebuild.
LayoutElement& AddSizes(SceneObject& object, const ChildSpec& spec) {
    auto& element = object.AddComponent<LayoutElement>();
    element.SetMinWidth(spec.min.x);
    element.SetMinHeight(spec.min.y);
    element.SetPreferredWidth(spec.preferred.x);
    element.SetPreferredHeight(spec.preferred.y);
    element.SetFlexibleWidth(spec.flexible.x);
    element.SetFlexibleHeight(spec.flexible.y);
    return element;
}

class RowAndColumnLayout : public ::testing::TestWithParam<GroupCase> {};

TEST_P(RowAndColumnLayout, PlacesChildrenAtKnownRectangles) {
    const GroupCase& c = GetParam();
    UiTestScene scene;
    // The group's bottom left is the screen's origin, so the children's screen rectangles can be
    // compared directly with rectangles given relative to the group.
    SceneObject& groupObject = scene.Element("group", {0, 0, c.groupSize.x, c.groupSize.y});
    // Rows and columns share this base, so a single body sets up both kinds.
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (c.vertical)
        group = &groupObject.AddComponent<VerticalLayoutGroup>();
    else
        group = &groupObject.AddComponent<HorizontalLayoutGroup>();
    // The column case shows the order: with {10, 0, 10, 0} the first child is at x = 10 and y =
    // 300 - 10 - 40 = 250, so the third number is the top.
    group->SetPadding(c.padding);
    group->SetSpacing(c.spacing);
    // With control on, the group writes the children's sizes from their layout values. With it
    // off, they keep the size they were created with and are only moved.
    group->SetChildControlWidth(c.control);
    group->SetChildControlHeight(c.control);
    // Forced expansion shares the surplus even among children with no flexible size. In the 200
    // wide case, 200 - 20 padding - 20 spacing - 80 preferred leaves 80, so each child gains 40
    // and they become 70 and 90 wide.
    group->SetChildForceExpandWidth(c.expandWidth);
    group->SetChildForceExpandHeight(c.expandHeight);
    // In the lower right column the children and the gap take 30 + 10 + 40 = 80 of 200. The second
    // child therefore ends at the bottom, the first starts at 40 + 10 = 50, and each touches the
    // right edge.
    group->SetChildAlignment(c.alignment);
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.children.size(); ++i) {
        SceneObject& child = scene.Element("child" + std::to_string(i),
                                           {0, 0, c.children[i].size.x, c.children[i].size.y}, &groupObject);
        AddSizes(child, c.children[i]);
        children.push_back(child.GetComponent<RectTransform>());
    }
    // Inactive children take no room.
    scene.Element("inactive", {0, 0, 500, 500}, &groupObject).SetActive(false);

    // Lays out at once, so the rectangles can be read on the next line without running a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*groupObject.GetComponent<RectTransform>());
    for (size_t i = 0; i < children.size(); ++i)
        ExpectRect(children[i]->GetScreenRect(), c.expected[i], "child " + std::to_string(i));
}

// In the first case the second child starts at 10 + 50 + 10 = 70, and the tops are 5 below the
// edge: 100 - 5 - 30 = 65. Flexible children split the surplus by weight: 300 - 100 = 200 goes 1
// to 3, giving 50 + 50 = 100 and 50 + 150 = 200. When space is short, every child gets the same
// fraction of the way from minimum to preferred: (100 - 60) / (160 - 60) = 0.4, so 20 + 0.4 · 40 =
// 36 and 40 + 0.4 · 60 = 64.
INSTANTIATE_TEST_SUITE_P(Cases, RowAndColumnLayout,
                         ::testing::Values(GroupCase{"rowPreferredSizesWithPaddingAndSpacing",
                                                     false,
                                                     {300, 100},
                                                     {10, 10, 5, 5},
                                                     10,
                                                     true,
                                                     false,
                                                     false,
                                                     Alignment::UpperLeft,
                                                     {{.preferred = {50, 30}}, {.preferred = {80, 40}}},
                                                     {{10, 65, 50, 30}, {70, 55, 80, 40}}},
                                           GroupCase{"rowFlexibleChildrenShareTheSurplus",
                                                     false,
                                                     {300, 100},
                                                     {},
                                                     0,
                                                     true,
                                                     false,
                                                     false,
                                                     Alignment::MiddleCenter,
                                                     {{.preferred = {50, 20}, .flexible = {1, kUnset}},
                                                      {.preferred = {50, 20}, .flexible = {3, kUnset}}},
                                                     {{0, 40, 100, 20}, {100, 40, 200, 20}}},
                                           GroupCase{"rowShrinksBetweenMinimumAndPreferred",
                                                     false,
                                                     {100, 50},
                                                     {},
                                                     0,
                                                     true,
                                                     false,
                                                     false,
                                                     Alignment::UpperLeft,
                                                     {{.min = {20, kUnset}, .preferred = {60, 10}},
                                                      {.min = {40, kUnset}, .preferred = {100, 10}}},
                                                     {{0, 40, 36, 10}, {36, 40, 64, 10}}},
                                           GroupCase{
                                               "rowForceExpandFillsBothAxes",
                                               false,
                                               {200, 80},
                                               {10, 10, 10, 10},
                                               20,
                                               true,
                                               true,
                                               true,
                                               Alignment::UpperLeft,
                                               {{.preferred = {30, kUnset}}, {.preferred = {50, kUnset}}},
                                               {{10, 10, 70, 60}, {100, 10, 90, 60}}},
                                           GroupCase{"columnWithoutSizeControlMovesChildren",
                                                     true,
                                                     {200, 300},
                                                     {10, 0, 10, 0},
                                                     5,
                                                     false,
                                                     false,
                                                     false,
                                                     Alignment::UpperLeft,
                                                     {{.size = {100, 40}}, {.size = {150, 60}}},
                                                     {{10, 250, 100, 40}, {10, 185, 150, 60}}},
                                           GroupCase{"columnAlignedLowerRight",
                                                     true,
                                                     {200, 200},
                                                     {},
                                                     10,
                                                     true,
                                                     false,
                                                     false,
                                                     Alignment::LowerRight,
                                                     {{.preferred = {50, 30}}, {.preferred = {80, 40}}},
                                                     {{150, 50, 50, 30}, {120, 0, 80, 40}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid's size, padding, cells and spacing are fixed in the test body, so a case holds only
// what varies. A flexible grid works out its own column count, whatever constraintCount says.
struct GridCase {
    const char* name;
    GridConstraint constraint;
    int constraintCount;
    Alignment alignment;
    std::vector<Rect> expected;  // first, second and third of five children
};

void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.name;
}

class GridLayout : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayout, FillsCellsFromTheUpperLeft) {
    const GridCase& c = GetParam();
    UiTestScene scene;
    // The padding leaves 300 by 280 for the cells. Two columns need 210 and three need 320, so a
    // flexible grid settles on two.
    SceneObject& object = scene.Element("grid", {0, 0, 320, 300});
    auto& grid = object.AddComponent<GridLayoutGroup>();
    grid.SetPadding({10, 10, 10, 10});
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    grid.SetConstraint(c.constraint);
    grid.SetConstraintCount(c.constraintCount);
    grid.SetChildAlignment(c.alignment);
    std::vector<RectTransform*> cells;
    // Their own size of 10 by 10 must be replaced by the cell size.
    for (int i = 0; i < 5; ++i)
        cells.push_back(scene.Element("cell", {0, 0, 10, 10}, &object).GetComponent<RectTransform>());

    LayoutRebuilder::ForceRebuildLayoutImmediate(*object.GetComponent<RectTransform>());
    // Only the first three cells are compared; the other two are there to bring the grid to three
    // rows of two or two rows of three.
    for (size_t i = 0; i < c.expected.size(); ++i)
        ExpectRect(cells[i]->GetScreenRect(), c.expected[i], "cell " + std::to_string(i));
}

// The first cell's bottom is 300 - 10 - 50 = 240 and the next row is 60 lower, at 180. Three fixed
// columns are kept although the third cell ends at 330, past the grid's width of 320. The centred
// block starts at 10 + (300 - 210) / 2 = 55, and its top is 55 below the padding, so the first
// bottom is 300 - 10 - 55 - 50 = 185. With two fixed rows, five children need three columns, and
// the cells still fill along the row first.
INSTANTIATE_TEST_SUITE_P(Cases, GridLayout,
                         ::testing::Values(
                             // Two 100-wide cells fit in 320 less the padding.
                             GridCase{"flexibleColumnsFitTheWidth",
                                      GridConstraint::Flexible,
                                      1,
                                      Alignment::UpperLeft,
                                      {{10, 240, 100, 50}, {120, 240, 100, 50}, {10, 180, 100, 50}}},
                             GridCase{"fixedThreeColumns",
                                      GridConstraint::FixedColumnCount,
                                      3,
                                      Alignment::UpperLeft,
                                      {{10, 240, 100, 50}, {120, 240, 100, 50}, {230, 240, 100, 50}}},
                             // Two columns and three rows used: 210 × 170 centred in the padded area.
                             GridCase{"blockCentred",
                                      GridConstraint::Flexible,
                                      1,
                                      Alignment::MiddleCenter,
                                      {{55, 185, 100, 50}, {165, 185, 100, 50}, {55, 125, 100, 50}}},
                             GridCase{"fixedTwoRowsFillsColumnsOfThree",
                                      GridConstraint::FixedRowCount,
                                      2,
                                      Alignment::UpperLeft,
                                      {{10, 240, 100, 50}, {120, 240, 100, 50}, {230, 240, 100, 50}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentSizeFitter, ListContentGrowsToItsRows) {
    UiTestScene scene;
    SceneObject& content = scene.Element("content", {0, 0, 300, 10});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetPadding({0, 0, 5, 5});
    column.SetSpacing(10);
    column.SetChildForceExpandHeight(false);
    // Only the vertical axis is fitted, so the width set above has to survive the rebuild.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        AddSizes(scene.Element("row", {}, &content), {.preferred = {kUnset, 50}});

    auto& rect = *content.GetComponent<RectTransform>();
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Three rows of 50, two gaps of 10 and 5 of padding at each end make 180.
    EXPECT_FLOAT_EQ(rect.GetSize().y, 180.0f);
    EXPECT_FLOAT_EQ(rect.GetSize().x, 300.0f) << "unconstrained axis untouched";
    // The rows are placed in the grown rectangle: the first 5 below its top.
    EXPECT_FLOAT_EQ(content.GetChild(0)->GetComponent<RectTransform>()->GetScreenRect().YMax(), 175.0f);

    AddSizes(scene.Element("row", {}, &content), {.preferred = {kUnset, 20}});
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // A fourth row adds its own 20 and one more gap of 10.
    EXPECT_FLOAT_EQ(rect.GetSize().y, 210.0f);
}

// Follows one width through sources that disagree: the image offers its sprite's 64, the layout
// element 100. The highest priority decides, and only equal priorities compare the values.
TEST(LayoutSources, HighestPriorityWithAnOpinionWins) {
    UiTestScene scene;
    SceneObject& row = scene.Element("row", {0, 0, 400, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // Without this the icon could be stretched across the 400 wide row, hiding which source won.
    group.SetChildForceExpandWidth(false);
    Image& icon = scene.ImageElement("icon", {}, &row);
    icon.SetSprite({render::kWhiteTexture, {0, 0, 1, 1}, {64, 32}});
    auto& rect = *icon.GetRectTransform();

    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rect.GetSize().x, 64.0f) << "the sprite's own width";

    auto& element = icon.GetObject().AddComponent<LayoutElement>();
    element.SetPreferredWidth(100);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rect.GetSize().x, 100.0f) << "the layout element outranks the image";

    // Below the image's priority the element's 100 is passed over, although it is the larger
    // value.
    element.SetLayoutPriority(-1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rect.GetSize().x, 64.0f);

    element.SetLayoutPriority(0);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rect.GetSize().x, 100.0f) << "a tie takes the larger value";

    element.SetIgnoreLayout(true);
    // Set by hand, so that a group still controlling the icon would show by overwriting it.
    rect.SetSizeDelta({7, 7});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rect.GetSize().x, 7.0f) << "ignored by the group";
}

TEST(LayoutRebuilder, NestedGroupsAndRebuildingAMarkedChild) {
    UiTestScene scene;
    SceneObject& column = scene.Element("column", {0, 0, 300, 300});
    auto& columnGroup = column.AddComponent<VerticalLayoutGroup>();
    // Expansion is off in both groups, so the sizes below come from the children's preferred sizes
    // and not from the 300 by 300 column.
    columnGroup.SetChildForceExpandWidth(false);
    columnGroup.SetChildForceExpandHeight(false);
    SceneObject& row = scene.Element("row", {}, &column);
    auto& rowGroup = row.AddComponent<HorizontalLayoutGroup>();
    rowGroup.SetSpacing(5);
    rowGroup.SetChildForceExpandWidth(false);
    rowGroup.SetChildForceExpandHeight(false);
    auto& first = AddSizes(scene.Element("first", {}, &row), {.preferred = {40, 20}});
    AddSizes(scene.Element("second", {}, &row), {.preferred = {60, 30}});

    auto& rowRect = *row.GetComponent<RectTransform>();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column.GetComponent<RectTransform>());
    // The row's width is 40 + 5 + 60 = 105, and its height is that of the taller child.
    EXPECT_FLOAT_EQ(rowRect.GetSize().x, 105.0f) << "the row reports its children's total";
    EXPECT_FLOAT_EQ(rowRect.GetSize().y, 30.0f);

    first.SetPreferredWidth(90);
    // The row's width is assigned by the column, so a rebuild that began at the marked child or at
    // the row would leave the row at 105. The new width is 90 + 5 + 60 = 155.
    LayoutRebuilder::MarkForRebuild(*first.GetObject().GetComponent<RectTransform>());
    ASSERT_TRUE(LayoutRebuilder::HasMarked(scene.world()));
    LayoutRebuilder::RebuildMarked(scene.world());
    // The marks must be used up by the rebuild, or the same work would be done again.
    EXPECT_FALSE(LayoutRebuilder::HasMarked(scene.world()));
    EXPECT_FLOAT_EQ(rowRect.GetSize().x, 155.0f) << "marking the child rebuilt the outer column too";
}

// Nothing is marked or rebuilt by hand here; building the draw list has to run the layout itself.
TEST(LayoutRebuilder, TheFrameLaysOutEveryActiveCanvas) {
    UiTestScene scene;
    SceneObject& row = scene.Element("row", {0, 0, 200, 100});
    row.AddComponent<HorizontalLayoutGroup>();
    SceneObject& a = scene.Element("a", {}, &row);
    scene.Element("b", {}, &row);
    render::OverlayDrawList list;
    scene.ui.BuildDrawList(list);
    // Neither child states a size, so the row's default expansion splits its 200 evenly.
    EXPECT_FLOAT_EQ(a.GetComponent<RectTransform>()->GetSize().x, 100.0f);
}

}  // namespace
}  // namespace engine::ui
