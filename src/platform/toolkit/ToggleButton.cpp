// Toggle buttons.
#include "platform/toolkit/ToggleButton.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Toolkit {

// Turns clicks on a touch item into an on/off state and shows the object that matches it. The
// click handler is attached while the component is enabled; a click runs through HandleClick to
// SetIsOn, which stores and shows the state before telling listeners. ToggleButtonGroup uses
// SetIsOnSilently instead, so its updates raise no further events.
BRENSO_REGISTER_COMPONENT(ToggleButton)

void ToggleButton::Describe(Engine::FieldSet<ToggleButton>& f)
{
    f.Field("uiItem", &ToggleButton::uiItem)
        .Field("onStateGO", &ToggleButton::onStateGO)
        .Field("offStateGO", &ToggleButton::offStateGO)
        .Field("isInToggleGroup", &ToggleButton::isInToggleGroup)
        .Field("sendMessageTarget", &ToggleButton::sendMessageTarget)
        .Field("SendMessageOnToggleMethodName", &ToggleButton::SendMessageOnToggleMethodName)
        .Custom("isOn", [](const Json::JsonValue& value, ToggleButton& self, const Engine::ReferenceResolver&) {
            // Writes the field directly, so loading raises no event; Awake shows the loaded state.
            self.isOn_ = value.As<bool>();
        });
}

void ToggleButton::Awake() { ShowState(); }

void ToggleButton::OnEnable()
{
    TouchItem* item = uiItem ? uiItem.Get() : GetGameObject().GetComponent<TouchItem>();
    if (item != nullptr) {
        clickHandler_ = item->OnClick.Add([this](TouchItem*) { HandleClick(); });
        // Remembers the item actually subscribed to, so OnDisable removes the handler from it even
        // if uiItem has changed meanwhile.
        subscribed_ = Engine::MakeRef(item);
    }
}

void ToggleButton::OnDisable()
{
    if (subscribed_) {
        subscribed_->OnClick.Remove(clickHandler_);
    }
    subscribed_.Reset();
}

void ToggleButton::HandleClick()
{
    // A click on the selected button of a group does nothing, so clicking cannot leave the group
    // without a selection.
    if (isInToggleGroup && isOn_) {
        return;
    }
    SetIsOn(!isOn_);
}

void ToggleButton::SetIsOn(bool on)
{
    if (on == isOn_) {
        return;
    }
    SetIsOnSilently(on);
    OnToggle.Invoke(this);
    if (sendMessageTarget && !SendMessageOnToggleMethodName.empty()) {
        sendMessageTarget->SendMessage(SendMessageOnToggleMethodName, this);
    }
}

void ToggleButton::SetIsOnSilently(bool on)
{
    isOn_ = on;
    ShowState();
}

void ToggleButton::ShowState()
{
    // Either state object may be left unset.
    if (onStateGO) {
        onStateGO->SetActive(isOn_);
    }
    if (offStateGO) {
        offStateGO->SetActive(!isOn_);
    }
}

} // namespace Brenso::Toolkit
