#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Image;
class Text;

enum class InputContentType {
    Standard,       // any printable text
    IntegerNumber,  // digits with an optional leading minus
};

// A one-line text box. Pressing it selects it (through the event system); while selected it takes the
// typed text and the editing keys (backspace, delete, left, right, home, end) from the input snapshot,
// and Enter submits and lets go. The caret is a byte position on a character boundary of the UTF-8 text.
//
// It shows its text in the text component, the placeholder while the text is empty, and a caret image
// (a child of the text component's object) that blinks while selected.
class InputField : public Component, public SelectHandler {
public:
    const std::string& GetText() const { return text_; }
    // Applies the content type and character limit, moves the caret to the end, raises OnValueChanged.
    void SetText(std::string text);
    size_t GetCaretPosition() const { return caret_; }
    void SetCaretPosition(size_t position);

    InputContentType GetContentType() const { return contentType_; }
    void SetContentType(InputContentType type) { contentType_ = type; }
    // Maximum number of characters; 0 for no limit.
    int GetCharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }

    Text* GetTextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Text* GetPlaceholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* placeholder);
    Image* GetCaret() const { return caretImage_.Get(); }
    void SetCaret(Image* caret);

    bool IsFocused() const { return focused_; }

    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    // Enter while selected.
    Event<const std::string&>& OnSubmit() { return onSubmit_; }
    // Whenever the field lets go of the keyboard, submitted or not.
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyboardInput(const Input& input) override;

protected:
    void Start() override { RefreshVisuals(); }
    void LateUpdate() override { RefreshVisuals(); }

private:
    void Insert(std::string_view typed);
    void DeleteBackward();
    void DeleteForward();
    void MoveCaret(int direction);
    bool Accepts(char32_t codepoint, size_t insertAt) const;
    size_t CharacterCount() const;
    void Changed();
    void RefreshVisuals();
    void PlaceCaret(Image& caret, const Text& text) const;

    std::string text_;
    size_t caret_ = 0;
    InputContentType contentType_ = InputContentType::Standard;
    int characterLimit_ = 0;
    Handle<Text> textComponent_;
    Handle<Text> placeholder_;
    Handle<Image> caretImage_;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onSubmit_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace engine::ui
