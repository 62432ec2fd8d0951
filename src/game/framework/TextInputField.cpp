/*
 * Turns presses and typed or on-screen-keyboard input into one stored string and redraws a label
 * from it. text_ holds the full, unmasked text, while Redraw derives what the label shows, so
 * masking and trimming never alter the stored value. Select starts one of two input paths,
 * ReadTyped on each input update or KeyboardRoutine once per frame; both go through SetText and
 * then NotifyChange. Deselect ends both paths and brings the placeholder back if the text is
 * empty. Event subscriptions follow enabling and disabling, except that the first any-press
 * subscription waits for Start.
 */
#include "game/framework/TextInputField.h"

#include "game/framework/TextMeshObserver.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Anchor.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/Utf8.h"

namespace Brenso::Game::Utils {

BRENSO_REGISTER_COMPONENT(TextInputField)

namespace {
// A reference that yields no object is skipped, so a field works with parts such as its cursor
// left unset.
void Show(const Engine::Ref<Engine::GameObject>& object, bool show)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(show);
}

Toolkit::TextMesh* MeshOf(const Engine::Ref<Engine::GameObject>& object)
{
    Engine::GameObject* o = object.Get();
    return o ? o->GetComponent<Toolkit::TextMesh>() : nullptr;
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int count)
{
    // Decoding first makes one element one character: "añb" is four bytes but three elements, so a
    // count of 2 gives "añ" and not half of the second letter.
    std::u32string chars = Toolkit::DecodeUtf8(text);
    // Clamped before the casts below, where -1 would turn into a huge unsigned count and let the
    // whole text through.
    if (count < 0)
        count = 0;
    if (chars.size() <= static_cast<std::size_t>(count))
        return text;
    chars.resize(static_cast<std::size_t>(count));
    return Toolkit::EncodeUtf8(chars);
}
} // namespace

void TextInputField::Describe(Engine::FieldSet<TextInputField>& f)
{
    f.Field("selectionBtn", &TextInputField::selectionBtn)
        .Field("inputLabel", &TextInputField::inputLabel)
        .Field("emptyDisplayLabel", &TextInputField::emptyDisplayLabel)
        .Field("unSelectedStateGO", &TextInputField::unSelectedStateGO)
        .Field("selectedStateGO", &TextInputField::selectedStateGO)
        .Field("cursor", &TextInputField::cursor)
        .Field("fieldLength", &TextInputField::fieldLength)
        .Field("maxCharacterLength", &TextInputField::maxCharacterLength)
        .Field("emptyDisplayText", &TextInputField::emptyDisplayText)
        .Field("isPasswordField", &TextInputField::isPasswordField)
        .Field("passwordChar", &TextInputField::passwordChar)
        .Custom("layoutItem",
                [](const Json::JsonValue& v, TextInputField& self, const Engine::ReferenceResolver& r) {
                    // Writes the reference directly instead of through SetLayoutItem, so reading
                    // the fields subscribes to nothing; OnEnable does that.
                    Engine::FieldReader<Engine::Ref<Toolkit::Layout>>::Read(v, self.layoutItem_, r);
                })
        .Field("SendMessageOnTextChangeMethodName", &TextInputField::SendMessageOnTextChangeMethodName);
}

// ---------------------------------------------------------------------------- lifecycle

void TextInputField::Awake()
{
    // Settles for this field's lifetime which input path Select takes.
    useTouchScreenKeyboard_ = Toolkit::ScreenKeyboard::IsSupported();
    Show(unSelectedStateGO, true);
    Show(selectedStateGO, false);
    Show(cursor, false);
    ShowPlaceholder();
}

void TextInputField::Start()
{
    // OnEnable skips this subscription until wasStartedCalled_ is set, so the two methods together
    // add the handler once at startup.
    SubscribeAnyPress();
    wasStartedCalled_ = true;
}

void TextInputField::OnEnable()
{
    if (wasStartedCalled_ && !wasOnAnyPressEventAttached_)
        SubscribeAnyPress();
    SubscribeLayout();
    if (Toolkit::TouchItem* item = selectionBtn.Get()) {
        // Remembers the item actually subscribed to. selectionBtn is public and may point
        // elsewhere by the time OnDisable runs, which must remove the handler from this item.
        clickSubscribed_ = Engine::MakeRef(item);
        clickHandler_ = item->OnClick.Add([this](Toolkit::TouchItem*) { Select(); });
    }
}

void TextInputField::OnDisable()
{
    if (wasOnAnyPressEventAttached_) {
        if (Toolkit::InputManager* input = Toolkit::InputManager::Instance())
            input->OnAnyPress.Remove(anyPressHandler_);
        // Cleared even when the input manager is gone, so that the next OnEnable subscribes again.
        wasOnAnyPressEventAttached_ = false;
    }
    StopReadingTyped();
    if (Toolkit::TouchItem* item = clickSubscribed_.Get())
        item->OnClick.Remove(clickHandler_);
    clickSubscribed_.Reset();
    UnsubscribeLayout();
    listenForKeyboardText_ = false;
}

void TextInputField::SubscribeAnyPress()
{
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (!input)
        return;
    // The handler captures this, so it must be removed before the component goes away; OnDisable
    // does so while the flag below is set.
    anyPressHandler_ = input->OnAnyPress.Add([this](Toolkit::TouchItem* item) { HandleAnyPress(item); });
    wasOnAnyPressEventAttached_ = true;
}

void TextInputField::SubscribeLayout()
{
    if (Toolkit::Layout* layout = layoutItem_.Get()) {
        reshapeSubscribed_ = Engine::MakeRef(layout);
        reshapeHandler_ =
            layout->OnReshape.Add([this](Engine::Vector3 dMin, Engine::Vector3 dMax) { HandleReshape(dMin, dMax); });
    }
}

void TextInputField::UnsubscribeLayout()
{
    if (Toolkit::Layout* layout = reshapeSubscribed_.Get())
        layout->OnReshape.Remove(reshapeHandler_);
    reshapeSubscribed_.Reset();
}

void TextInputField::SetLayoutItem(Toolkit::Layout* layout)
{
    // Setting the same layout again leaves its subscription alone.
    if (layoutItem_.Get() == layout)
        return;
    // Read before UnsubscribeLayout, which resets the reference being tested. The old layout has
    // to be released before layoutItem_ changes, or its reshapes would go on altering fieldLength.
    const bool subscribed = reshapeSubscribed_.Get() != nullptr;
    UnsubscribeLayout();
    layoutItem_ = Engine::MakeRef(layout);
    if (subscribed || IsActiveAndEnabled())
        SubscribeLayout();
}

Engine::GameObject* TextInputField::SendMessageTarget() const
{
    Toolkit::TouchItem* item = selectionBtn.Get();
    return item ? item->sendMessageTarget.Get() : nullptr;
}

void TextInputField::SetSendMessageTarget(Engine::GameObject* target)
{
    if (Toolkit::TouchItem* item = selectionBtn.Get())
        item->sendMessageTarget = Engine::MakeRef(target);
}

// ---------------------------------------------------------------------------- text and display

void TextInputField::SetText(const std::string& value)
{
    if (value == text_)
        return;
    // The limit counts characters: with maxCharacterLength 3, "añbc" is kept as "añb". A changed
    // limit applies from the next differing text on.
    text_ = FirstCharacters(value, maxCharacterLength);
    Redraw(text_);
    // Has to follow Redraw, because the cursor's place is measured from the text mesh just
    // committed.
    if (isSelected_)
        PlaceCursor();
}

std::string TextInputField::DisplayedText() const
{
    const Engine::GameObject* label = inputLabel.Get();
    const Toolkit::TextMesh* mesh = label ? label->GetComponent<Toolkit::TextMesh>() : nullptr;
    return mesh ? mesh->Text() : std::string();
}

// Takes its argument by value because masking overwrites it, while callers pass text_ itself.
void TextInputField::Redraw(std::string shown)
{
    if (isPasswordField) {
        std::u32string mask = Toolkit::DecodeUtf8(passwordChar);
        const char32_t maskChar = mask.empty() ? U'*' : mask.front();
        // One mask character for each character, not each byte: "añb" becomes "***" with the
        // default passwordChar. This happens before the mesh is touched, so the plain password
        // never reaches the label.
        shown = Toolkit::EncodeUtf8(std::u32string(Toolkit::Utf8Length(shown), maskChar));
    }
    Toolkit::TextMesh* mesh = MeshOf(inputLabel);
    if (!mesh)
        if (Manager::TextMeshObserver* observer =
                inputLabel ? inputLabel->GetComponent<Manager::TextMeshObserver>() : nullptr) {
            // Without a mesh the observer keeps the text, and its StartEvent applies it once the
            // mesh is attached.
            observer->SetText(shown);
            Toolkit::TextMesh::FlushPending();
        }
    if (mesh) {
        mesh->SetText(shown);
        mesh->Commit();
        // Keep the end of the text in view: drop leading characters until it fits.
        const float scaleX = inputLabel->GetTransform().LossyScale().x;
        // Guards the division below; with a zero scale the text is left untrimmed.
        if (scaleX != 0.0f) {
            std::u32string chars = Toolkit::DecodeUtf8(shown);
            // Bounds are in world units and fieldLength in label units, hence the division. A
            // width of 3 at scale 2 is 1.5, so with fieldLength 1 leading characters go one at a
            // time, each followed by a commit to get the new width. The loop also ends when no
            // characters are left.
            while (!chars.empty() && mesh->WorldBounds().width / scaleX > fieldLength) {
                chars.erase(chars.begin());
                mesh->SetText(Toolkit::EncodeUtf8(chars));
                mesh->Commit();
            }
        }
    }
    // Tests text_ and not the trimmed string, which can be empty in a very narrow field. While the
    // field listens for input, an emptied text stays without its placeholder.
    if (!text_.empty() || listenForKeyboardText_)
        HidePlaceholder();
    else
        ShowPlaceholder();
}

void TextInputField::ShowPlaceholder()
{
    // The flag mirrors which of the two labels is active, so repeated calls from Redraw cost
    // nothing. It starts false, which lets the call in Awake through.
    if (isDisplayTextShown_)
        return;
    if (Toolkit::TextMesh* placeholder = MeshOf(emptyDisplayLabel)) {
        placeholder->SetText(emptyDisplayText);
        placeholder->Commit();
    }
    Show(emptyDisplayLabel, true);
    Show(inputLabel, false);
    isDisplayTextShown_ = true;
}

void TextInputField::HidePlaceholder()
{
    if (!isDisplayTextShown_)
        return;
    Show(emptyDisplayLabel, false);
    Show(inputLabel, true);
    isDisplayTextShown_ = false;
}

void TextInputField::PlaceCursor()
{
    Toolkit::TextMesh* mesh = MeshOf(inputLabel);
    Engine::GameObject* caret = cursor.Get();
    if (!mesh || !caret)
        return;
    // The factor multiplies half the text's width. Centred text ends half a width right of the
    // label's position, so 1 fits; left-anchored text starts at that position and needs the whole
    // width, so 2.
    float factor = 1.0f;
    float margin = 0.002f;
    switch (mesh->GetAnchor()) {
    case Toolkit::Anchor::UpperLeft:
    case Toolkit::Anchor::MiddleLeft:
    case Toolkit::Anchor::LowerLeft:
        factor = 2.0f;
        break;
    case Toolkit::Anchor::UpperRight:
    case Toolkit::Anchor::MiddleRight:
    case Toolkit::Anchor::LowerRight:
        factor = -2.0f;
        margin = 0.012f;
        break;
    default:
        break;
    }
    const std::string& shown = mesh->Text();
    if (!shown.empty() && shown.back() == ' ' && mesh->GetFont()) {
        const Toolkit::Font& font = *mesh->GetFont();
        // The font measures in its pixels; the text mesh's scale takes them to the label's units.
        margin += font.Advance(U' ') * font.TexelSize() * mesh->GetScale().x / 2.0f;
    }
    const float ownScaleX = GetTransform().LossyScale().x;
    const float halfWidth = mesh->WorldBounds().width / 2.0f;
    Engine::Vector3 position = caret->GetTransform().LocalPosition();
    // Left-anchored example: a world width of 0.4 at own scale 2 gives 0.1 for the half width, so
    // the cursor sits 2 * (0.002 + 0.1) = 0.204 right of the label. Only x changes; the cursor
    // keeps its own y and z.
    position.x = inputLabel->GetTransform().LocalPosition().x +
                 factor * (margin + (ownScaleX != 0.0f ? halfWidth / ownScaleX : 0.0f));
    caret->GetTransform().SetLocalPosition(position);
}

// ---------------------------------------------------------------------------- selection

void TextInputField::SetFocus(bool focus)
{
    // Acts only on a real change, so focusing an already selected field does not open a second
    // keyboard.
    if (focus && !isSelected_)
        Select();
    else if (!focus && isSelected_)
        Deselect();
}

void TextInputField::Select()
{
    if (text_.empty())
        HidePlaceholder();
    isSelected_ = true;
    if (!useTouchScreenKeyboard_)
        StartReadingTyped();
    // From here on Redraw keeps the placeholder hidden even if the user deletes everything.
    listenForKeyboardText_ = true;
    Show(selectedStateGO, true);
    Show(cursor, true);
    Show(unSelectedStateGO, false);
    PlaceCursor();
    if (!useTouchScreenKeyboard_)
        return;
    Toolkit::ScreenKeyboardRequest request;
    request.text = text_;
    request.secure = isPasswordField;
    // Stored before the routine starts, because the routine's loop tests keyboard_ and would
    // otherwise go straight to Deselect. If no keyboard opens, the field stays selected without a
    // routine.
    keyboard_ = Toolkit::ScreenKeyboard::Open(request);
    if (keyboard_)
        keyboardRoutine_ = StartRoutine(KeyboardRoutine());
}

Engine::Routine TextInputField::KeyboardRoutine()
{
    // Deselect may reset keyboard_ between two frames, so the pointer is tested again on each
    // pass.
    while (keyboard_ && !keyboard_->Done() && keyboard_->Active()) {
        TakeKeyboardText();
        co_await Engine::WaitFrame{};
    }
    // Picks up an edit made between the last poll and the keyboard closing. After a Deselect
    // keyboard_ is null and this does nothing.
    TakeKeyboardText();
    if (isSelected_)
        Deselect();
}

void TextInputField::TakeKeyboardText()
{
    if (!keyboard_ || keyboard_->Text() == text_)
        return;
    SetText(keyboard_->Text());
    NotifyChange();
}

void TextInputField::Deselect()
{
    if (text_.empty())
        ShowPlaceholder();
    isSelected_ = false;
    StopReadingTyped();
    listenForKeyboardText_ = false;
    Show(unSelectedStateGO, true);
    Show(selectedStateGO, false);
    Show(cursor, false);
    // A keyboard that is already done has closed itself; one still open is closed here, before its
    // owning pointer is dropped.
    if (keyboard_ && !keyboard_->Done())
        keyboard_->Close();
    keyboard_.reset();
}

void TextInputField::HandleAnyPress(Toolkit::TouchItem* item)
{
    // A press on the field's own button is left to the click handler; without this test it would
    // deselect the field it is meant to select.
    if (isSelected_ && item != selectionBtn.Get())
        Deselect();
}

void TextInputField::StartReadingTyped()
{
    // Zero stands for "not subscribed". Clicking a selected field runs Select again, and a second
    // handler would enter typed characters twice.
    if (inputUpdateHandler_ != 0)
        return;
    if (Toolkit::InputManager* input = Toolkit::InputManager::Instance())
        inputUpdateHandler_ = input->OnInputUpdate.Add([this] { ReadTyped(); });
}

void TextInputField::StopReadingTyped()
{
    if (inputUpdateHandler_ == 0)
        return;
    if (Toolkit::InputManager* input = Toolkit::InputManager::Instance())
        input->OnInputUpdate.Remove(inputUpdateHandler_);
    inputUpdateHandler_ = 0;
}

void TextInputField::ReadTyped()
{
    const Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (!input || input->TypedText().empty())
        return;
    std::u32string result = Toolkit::DecodeUtf8(text_);
    bool changed = false;
    bool submitted = false;
    // The whole batch is gathered before anything is stored, so several characters in one update
    // cause one redraw and one notification.
    for (const char32_t c : Toolkit::DecodeUtf8(input->TypedText())) {
        if (c == U'\b') {
            // Backspace works on the text as the frame began.
            std::u32string before = Toolkit::DecodeUtf8(text_);
            if (!before.empty()) {
                before.pop_back();
                result = before;
                changed = true;
            }
        } else if (c == U'\n' || c == U'\r') {
            submitted = true;
        } else if (c == U'\t' || c == 27) {
            continue;
        } else {
            result.push_back(c);
            changed = true;
        }
    }
    if (keyboard_ && keyboard_->Text() != text_) {
        SetText(keyboard_->Text());
        NotifyChange();
    } else if (changed) {
        SetText(Toolkit::EncodeUtf8(result));
        NotifyChange();
    }
    // Comes last so that listeners see the finished text: "ab" with "c" and Enter typed becomes
    // "abc", raises OnTextChange, then OnSubmit.
    if (submitted)
        OnSubmit.Invoke(this);
}

void TextInputField::NotifyChange()
{
    // Event listeners run before the message is sent. The message is optional: without a target or
    // a method name nothing is sent, and a missing receiver is logged.
    OnTextChange.Invoke(this);
    Engine::GameObject* target = SendMessageTarget();
    if (target && !SendMessageOnTextChangeMethodName.empty() &&
        !target->SendMessage(SendMessageOnTextChangeMethodName, this))
        Engine::Log::Error("TextInputField: no receiver for " + SendMessageOnTextChangeMethodName + " on " +
                           target->Name());
}

void TextInputField::HandleReshape(Engine::Vector3 deltaMin, Engine::Vector3 deltaMax)
{
    // Each corner reports its own movement, so the width changes by their difference: -0.1 at the
    // minimum and 0.2 at the maximum widen the field by 0.3.
    fieldLength += deltaMax.x - deltaMin.x;
    // Starts from the full text_, so characters trimmed earlier come back when the field grows.
    Redraw(text_);
    if (isSelected_)
        PlaceCursor();
}

} // namespace Brenso::Game::Utils
