/*
 * Runs the dialog's two exits. The scene messages and the field's submit event end in the click
 * handlers, which empty the field, run the owner's action, then enable the touch controls and
 * deactivate the object. The submit handler is registered only while the dialog is enabled.
 */
#include "game/screens/DialogPassword.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/touch/TouchControls.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(DialogPassword)

void DialogPassword::Describe(Engine::FieldSet<DialogPassword>& f)
{
    f.Field("txtPassword", &DialogPassword::txtPassword);
}

void DialogPassword::Awake()
{
    RegisterMessage("OnOkClick", [this](const std::any&) { OnOkClick(); });
    RegisterMessage("OnCancelClick", [this](const std::any&) { OnCancelClick(); });
}

void DialogPassword::OnEnable()
{
    // Enter in the field does what the OK button does.
    if (Utils::TextInputField* field = txtPassword.Get())
        submitHandler_ = field->OnSubmit.Add([this](Utils::TextInputField*) { OnOkClick(); });
}

void DialogPassword::OnDisable()
{
    // The id 0 means no handler was added, so there is nothing to remove.
    if (Utils::TextInputField* field = txtPassword.Get(); field && submitHandler_ != 0)
        field->OnSubmit.Remove(submitHandler_);
    submitHandler_ = 0;
}

void DialogPassword::OnOkClick(Toolkit::TouchItem*)
{
    // Copied before Close, which empties the field; read afterwards, the text would be lost.
    // Without a field the action still runs, with an empty text.
    std::string text;
    if (Utils::TextInputField* field = txtPassword.Get())
        text = field->Text();
    Close();
    if (actionSendPassword)
        actionSendPassword(text);
    Touch::TouchControls::Main().EnableAll();
    GetGameObject().SetActive(false);
}

void DialogPassword::OnCancelClick(Toolkit::TouchItem*)
{
    Close();
    if (cancelAction)
        cancelAction();
    Touch::TouchControls::Main().EnableAll();
    GetGameObject().SetActive(false);
}

void DialogPassword::Close()
{
    Utils::TextInputField* field = txtPassword.Get();
    if (!field)
        return;
    field->SetText("");
    field->emptyDisplayText = Placeholder;
    field->SetFocus(false);
}

} // namespace Brenso::Game::Screens
