/*
 * Holds a line of UTF-8 text with a byte caret and edits it from typed text and keys. SetText and
 * the keyboard path both add text through Insert, which filters each code point with Accepts, and
 * both raise OnValueChanged only if the text ends up different. RefreshVisuals then copies the
 * state to the linked text, placeholder and caret image. LateUpdate runs it as well, which keeps
 * the caret blinking without input.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Steps back one byte and then over continuation bytes to the lead byte. In a text holding just a
// two-byte character, position 2 goes to 1 and on to 0.
size_t PreviousBoundary(const std::string& text, size_t position) {
    if (position == 0)
        return 0;
    --position;
    while (position > 0 && IsContinuationByte(text[position]))
        --position;
    return position;
}

size_t NextBoundary(const std::string& text, size_t position) {
    if (position >= text.size())
        return text.size();
    ++position;
    while (position < text.size() && IsContinuationByte(text[position]))
        ++position;
    return position;
}

constexpr double kCaretBlinkPeriod = 1.0;

}  // namespace

void InputField::SetText(std::string text) {
    std::string previous = std::move(text_);
    // Emptying the text first makes the character limit and the minus rule judge the new text
    // alone, not what it replaces.
    text_.clear();
    caret_ = 0;
    Insert(text);
    if (text_ != previous)
        onValueChanged_.Invoke(text_);
    RefreshVisuals();
}

void InputField::SetCaretPosition(size_t position) {
    position = std::min(position, text_.size());
    // The end of the text is already a boundary. Any other position inside a character moves back
    // to its lead byte, so later edits cannot split it.
    while (position > 0 && position < text_.size() && IsContinuationByte(text_[position]))
        --position;
    caret_ = position;
    RefreshVisuals();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    RefreshVisuals();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    RefreshVisuals();
}

void InputField::SetCaret(Image* caret) {
    caretImage_ = caret;
    RefreshVisuals();
}

void InputField::OnSelect() {
    focused_ = true;
    caret_ = text_.size();
    RefreshVisuals();
}

void InputField::OnDeselect() {
    // The flag is cleared before OnEndEdit is raised, so a repeated or nested call stops here and
    // the event comes once per focus.
    if (!focused_)
        return;
    focused_ = false;
    RefreshVisuals();
    onEndEdit_.Invoke(text_);
}

void InputField::OnKeyboardInput(const Input& input) {
    if (!focused_ || !IsActiveAndEnabled())
        return;
    // One copy covers the whole snapshot, so typing and several keys together raise at most one
    // change, and a character typed and erased in the same snapshot raises none.
    std::string before = text_;
    if (!input.TypedText().empty())
        Insert(input.TypedText());
    if (input.KeyPressed(Key::Backspace))
        DeleteBackward();
    if (input.KeyPressed(Key::Delete))
        DeleteForward();
    if (input.KeyPressed(Key::Left))
        MoveCaret(-1);
    if (input.KeyPressed(Key::Right))
        MoveCaret(1);
    if (input.KeyPressed(Key::Home))
        caret_ = 0;
    if (input.KeyPressed(Key::End))
        caret_ = text_.size();
    if (text_ != before)
        onValueChanged_.Invoke(text_);
    RefreshVisuals();
    if (input.KeyPressed(Key::Enter)) {
        onSubmit_.Invoke(text_);
        // If the event system has this object selected, the selection is released there so that it
        // does not keep pointing at this field. Otherwise the field lets go by itself.
        if (EventSystem* events = GetWorld().GetServices().Find<EventSystem>();
            events != nullptr && events->GetSelected() == &GetObject())
            events->SetSelected(nullptr);
        else
            OnDeselect();
    }
}

bool InputField::Accepts(char32_t codepoint, size_t insertAt) const {
    if (codepoint < 0x20 || codepoint == 0x7F)
        return false;
    // The limit counts characters, not bytes, and is checked again for each code point, so a long
    // paste is cut where the limit is reached.
    if (characterLimit_ > 0 && CharacterCount() >= static_cast<size_t>(characterLimit_))
        return false;
    if (contentType_ == InputContentType::IntegerNumber) {
        if (codepoint == '-')
            return insertAt == 0 && (text_.empty() || text_[0] != '-');
        return codepoint >= '0' && codepoint <= '9';
    }
    return true;
}

void InputField::Insert(std::string_view typed) {
    size_t index = 0;
    while (index < typed.size()) {
        size_t start = index;
        // NextCodepoint moves index past what it read, so a refused character is skipped and the
        // rest still goes in: "1a2" in an integer field becomes "12".
        char32_t codepoint = render::NextCodepoint(typed, index);
        if (!Accepts(codepoint, caret_))
            continue;
        text_.insert(caret_, typed.substr(start, index - start));
        caret_ += index - start;
    }
}

void InputField::DeleteBackward() {
    // With the caret at 0 the boundary is also 0, and the erase removes nothing.
    size_t from = PreviousBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
}

void InputField::DeleteForward() {
    // The caret stays put because the erased bytes lie after it.
    size_t to = NextBoundary(text_, caret_);
    text_.erase(caret_, to - caret_);
}

void InputField::MoveCaret(int direction) {
    caret_ = direction < 0 ? PreviousBoundary(text_, caret_) : NextBoundary(text_, caret_);
}

size_t InputField::CharacterCount() const {
    // Each UTF-8 character has one byte that is not a continuation byte, so a one-byte letter
    // followed by a two-byte one counts as 2.
    return static_cast<size_t>(
        std::count_if(text_.begin(), text_.end(), [](char byte) { return !IsContinuationByte(byte); }));
}

void InputField::RefreshVisuals() {
    Text* text = textComponent_.Get();
    if (text != nullptr)
        text->SetText(text_);
    if (Text* placeholder = placeholder_.Get())
        placeholder->SetEnabled(text_.empty());
    Image* caret = caretImage_.Get();
    if (caret == nullptr)
        return;
    // The caret shows in the first half of each period: 2.3 seconds leaves 0.3 and is on, 2.7
    // leaves 0.7 and is off.
    bool blinkOn = std::fmod(Time::RealtimeSinceStartup(), kCaretBlinkPeriod) < kCaretBlinkPeriod * 0.5;
    caret->SetEnabled(focused_ && blinkOn);
    if (focused_ && text != nullptr)
        PlaceCaret(*caret, *text);
}

void InputField::PlaceCaret(Image& caret, const Text& text) const {
    RectTransform* caretRect = caret.GetRectTransform();
    RectTransform* textRect = text.GetRectTransform();
    RectTransform* caretParent = caretRect != nullptr ? caretRect->GetParentRect() : nullptr;
    if (caretRect == nullptr || textRect == nullptr || caretParent == nullptr)
        return;
    float size = text.GetFontSize();
    Vector2 caretInText = text.CaretPosition(caret_) + Vector2{0.0f, size * 0.35f};
    // The point goes through screen space because the caret's parent and the text may have
    // different local spaces.
    auto inParent = caretParent->ScreenPointToLocalPoint(textRect->LocalPointToScreenPoint(caretInText));
    if (!inParent)
        return;
    caretRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    caretRect->SetPivot({0.5f, 0.5f});
    // At font size 20 the computed width is 1.6, so the minimum of 2 applies; at size 50 it is 4.
    caretRect->SetSizeDelta({std::max(2.0f, size * 0.08f), size});
    // The anchors sit at the parent's bottom left corner, so the local point is made relative to
    // that corner.
    caretRect->SetAnchoredPosition(*inParent - caretParent->GetRect().Min());
}

}  // namespace engine::ui
