/*
 * Loads small faulty levels with the interface kinds alone and checks the complete list of error
 * messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "ui/UiKinds.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;

KindRegistry InterfaceKindsOnly() {
    KindRegistry kinds;
    ui::RegisterKinds(kinds);
    return kinds;
}

class InterfaceErrors : public ::testing::TestWithParam<testing::LevelErrorCase> {};

TEST_P(InterfaceErrors, ReportExactlyTheseErrors) {
    // ElementsAreArray compares count and order, so an extra, missing or swapped message fails a
    // case.
    EXPECT_THAT(testing::LoadErrors(InterfaceKindsOnly(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

// The first level has two mistakes in one label and expects both messages, so loading must go on
// after the first; the long alignment text is one message split over adjacent literals. The second
// gives one number where a size needs two.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InterfaceErrors,
    ::testing::Values(
        testing::LevelErrorCase{
            "LabelWithoutText",
            R"({"hud": {"kind": "canvas", "children": [{"kind": "label", "alignment": "middle"}]}})",
            {"hud.children[0]: missing field 'text'",
             "hud.children[0].alignment: expected one of 'upperLeft', 'upperCenter', 'upperRight', "
             "'middleLeft', 'middleCenter', 'middleRight', 'lowerLeft', 'lowerCenter', 'lowerRight', "
             "got 'middle'"}},
        testing::LevelErrorCase{
            "PanelWithShortSize",
            R"({"hud": {"kind": "canvas", "children": [{"kind": "panel", "size": [10]}]}})",
            {"hud.children[0].size: expected array of 2 numbers, got array of 1"}}),
    testing::LevelErrorCaseName);

}  // namespace
}  // namespace crownfield
