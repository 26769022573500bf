/*
 * Checks text entry from raw pointer, key and text input to the field's value, caret and events.
 * The fixture's helpers queue input in a collector, and its Frame turns the queue into a snapshot
 * for the interface, so each helper call is one or two complete frames. A field has to be tapped
 * first, since it takes typing only while selected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/input/InputCollector.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// A name field at (100, 100)-(300, 140) with a text child, driven through real input snapshots.
class InputFieldFixture : public ::testing::Test {
protected:
    InputFieldFixture() {
        Image& background = scene.ImageElement("field", {100, 100, 200, 40});
        field = &background.GetObject().AddComponent<InputField>();
        Text& text = scene.Element("text", {0, 0, 200, 40}, &background.GetObject()).AddComponent<Text>();
        // Keeps the text from being hit, so taps land on the background that carries the field.
        text.SetRaycastTarget(false);
        field->SetTextComponent(&text);
        field->OnValueChanged().AddListener([this](const std::string& value) { changes.push_back(value); });
        field->OnSubmit().AddListener([this](const std::string& value) { submitted.push_back(value); });
    }

    // Input queued before BeginFrame is what the following snapshot reports, so the helpers queue
    // first and call this afterwards.
    void Frame() {
        input.BeginFrame();
        scene.ui.ProcessInput(input.Snapshot());
    }
    void TapAt(Vector2 point) {
        input.PointerDown(point.x, point.y);
        input.PointerUp(point.x, point.y);
        Frame();
    }
    void Type(const std::string& text) {
        input.Text(text);
        Frame();
    }
    // The release gets a frame of its own, so the next press of any key starts from a clean state.
    void PressKey(Key key) {
        input.KeyDown(key);
        Frame();
        input.KeyUp(key);
        Frame();
    }

    UiTestScene scene;
    InputCollector input;
    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submitted;
};

TEST_F(InputFieldFixture, TypesOnlyWhileSelected) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    TapAt({150, 120});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(scene.ui.Events().GetSelected(), &field->GetObject());
    Type("Hero");
    EXPECT_EQ(field->GetText(), "Hero");
    EXPECT_EQ(field->GetTextComponent()->GetText(), "Hero");

    TapAt({600, 500});  // elsewhere
    EXPECT_FALSE(field->IsFocused());
    // Typing after the tap elsewhere must change nothing, just like typing before the first tap.
    Type("!");
    EXPECT_EQ(field->GetText(), "Hero");
}

TEST_F(InputFieldFixture, EditingKeysWorkOnWholeCharacters) {
    TapAt({150, 120});
    Type("Zoë");
    // The caret counts bytes, so it stands at 4 after these three characters.
    EXPECT_EQ(field->GetCaretPosition(), std::string("Zoë").size());
    PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "Zo") << "the two-byte character goes at once";
    PressKey(Key::Left);
    // The caret moved left to stand after the Z, so the letter goes in there: "Zo" becomes "Zro".
    Type("r");
    EXPECT_EQ(field->GetText(), "Zro");
    PressKey(Key::Home);
    PressKey(Key::Delete);
    EXPECT_EQ(field->GetText(), "ro");
    PressKey(Key::End);
    Type("ad");
    EXPECT_EQ(field->GetText(), "road");
    // Five edits give five notifications; Left, Home and End move the caret without reporting a
    // change.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zo", "Zro", "ro", "road"}));
}

TEST_F(InputFieldFixture, EnterSubmitsAndLetsGo) {
    int ended = 0;
    field->OnEndEdit().AddListener([&](const std::string&) { ++ended; });
    TapAt({150, 120});
    Type("Avalon");
    PressKey(Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Avalon"}));
    // Submitting also drops the selection, and the two together must still end the edit only once.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(scene.ui.Events().GetSelected(), nullptr);
}

TEST_F(InputFieldFixture, ContentTypeAndLimitFilterWhatIsTyped) {
    field->SetContentType(InputContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    TapAt({150, 120});
    // The letter is refused, and so is the second minus, which is not at the start. "-123" then
    // fills the limit of 4, leaving no room for 45.
    Type("-1a2-3\n45");
    EXPECT_EQ(field->GetText(), "-123");
    field->SetText("98765");
    EXPECT_EQ(field->GetText(), "9876");
    EXPECT_EQ(field->GetCaretPosition(), 4u);
}

}  // namespace
}  // namespace engine::ui
