// A one-line text entry on toolkit touch items and text meshes. A click selects it; where the
// platform has an on-screen keyboard that keyboard edits the text, elsewhere typed characters do,
// each input update. Its labels may also be texts shown through a TextMeshObserver.
// It shows a placeholder while empty and not selected, masks a password, keeps the end of a text
// wider than the field in view and places a cursor behind the text. Limits count characters of
// UTF-8 text, never bytes, so a name in any script is cut between characters.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/Layout.h"
#include "platform/toolkit/ScreenKeyboard.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Utils {

class TextInputField : public Engine::Component {
public:
    Engine::Ref<Toolkit::TouchItem> selectionBtn;
    Engine::Ref<Engine::GameObject> inputLabel;
    Engine::Ref<Engine::GameObject> emptyDisplayLabel;
    Engine::Ref<Engine::GameObject> unSelectedStateGO;
    Engine::Ref<Engine::GameObject> selectedStateGO;
    Engine::Ref<Engine::GameObject> cursor;
    // Widest text shown, in the label's local units.
    float fieldLength = 1.0f;
    // Longest text kept, in characters.
    int maxCharacterLength = 30;
    std::string emptyDisplayText;
    bool isPasswordField = false;
    // Its first character masks each character of a password; empty masks with "*".
    std::string passwordChar = "*";
    std::string SendMessageOnTextChangeMethodName;

    static void Describe(Engine::FieldSet<TextInputField>& f);

    // Raised by typed input only, never by SetText.
    Toolkit::Event<TextInputField*> OnTextChange;
    // Raised when Enter is typed into the selected field, after the frame's other typed input.
    Toolkit::Event<TextInputField*> OnSubmit;

    const std::string& Text() const { return text_; }
    // Cuts to maxCharacterLength characters and redraws; raises nothing.
    void SetText(const std::string& value);
    bool IsFocus() const { return isSelected_; }
    void SetFocus() { SetFocus(true); }
    void SetFocus(bool focus);
    Engine::GameObject* SendMessageTarget() const;
    void SetSendMessageTarget(Engine::GameObject* target);
    Toolkit::Layout* LayoutItem() const { return layoutItem_.Get(); }
    void SetLayoutItem(Toolkit::Layout* layout);
    // What the input label shows now (masked and trimmed).
    std::string DisplayedText() const;
    bool IsPlaceholderShown() const { return isDisplayTextShown_; }
    // The open on-screen keyboard, or null.
    const Toolkit::ScreenKeyboard* Keyboard() const { return keyboard_.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw(std::string shown);
    void ShowPlaceholder();
    void HidePlaceholder();
    void PlaceCursor();
    void Select();
    void Deselect();
    void StartReadingTyped();
    void StopReadingTyped();
    void ReadTyped();
    void NotifyChange();
    void SubscribeAnyPress();
    void SubscribeLayout();
    void UnsubscribeLayout();
    void HandleAnyPress(Toolkit::TouchItem* item);
    void HandleReshape(Engine::Vector3 deltaMin, Engine::Vector3 deltaMax);
    Engine::Routine KeyboardRoutine();
    void TakeKeyboardText();

    Engine::Ref<Toolkit::Layout> layoutItem_;
    std::string text_;
    bool isSelected_ = false;
    std::unique_ptr<Toolkit::ScreenKeyboard> keyboard_;
    Engine::RoutineHandle keyboardRoutine_;
    bool useTouchScreenKeyboard_ = false;
    bool listenForKeyboardText_ = false;
    bool isDisplayTextShown_ = false;
    bool wasStartedCalled_ = false;
    bool wasOnAnyPressEventAttached_ = false;
    int anyPressHandler_ = 0;
    int inputUpdateHandler_ = 0;
    int clickHandler_ = 0;
    int reshapeHandler_ = 0;
    Engine::Ref<Toolkit::TouchItem> clickSubscribed_;
    Engine::Ref<Toolkit::Layout> reshapeSubscribed_;
};

} // namespace Brenso::Game::Utils
