// Toggle groups.
#include "platform/toolkit/ToggleButtonGroup.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Toolkit {

// Keeps a single selected index and makes the buttons match it. A button turned on raises
// OnToggle, HandleToggle looks up its position, and SetSelectedIndex stores it, updates the
// buttons and reports the change. Show uses the silent setter, so updating the buttons does not
// call back into the group. The subscriptions last from OnEnable to OnDisable.
BRENSO_REGISTER_COMPONENT(ToggleButtonGroup)

void ToggleButtonGroup::Describe(Engine::FieldSet<ToggleButtonGroup>& f)
{
    f.Field("toggleBtns", &ToggleButtonGroup::toggleBtns)
        .Field("sendMessageTarget", &ToggleButtonGroup::sendMessageTarget)
        .Field("SendMessageOnChangeMethodName", &ToggleButtonGroup::SendMessageOnChangeMethodName)
        .Custom("selectedIndex", [](const Json::JsonValue& value, ToggleButtonGroup& self,
                                    const Engine::ReferenceResolver&) { self.selectedIndex_ = value.As<int>(); });
}

void ToggleButtonGroup::Awake()
{
    for (const auto& button : toggleBtns) {
        if (button) {
            // From here on a click can turn the button on but not off.
            button->isInToggleGroup = true;
        }
    }
    // A loaded index that fits no button becomes -1: with three buttons, 5 selects none.
    if (selectedIndex_ < -1 || selectedIndex_ >= static_cast<int>(toggleBtns.size())) {
        selectedIndex_ = -1;
    }
    Show();
}

void ToggleButtonGroup::OnEnable()
{
    for (const auto& button : toggleBtns) {
        if (button) {
            ToggleButton* raw = button.Get();
            // The button is stored with its handler id, so OnDisable can unsubscribe even if
            // toggleBtns has been edited since.
            subscriptions_.emplace_back(button, raw->OnToggle.Add([this](ToggleButton* b) { HandleToggle(b); }));
        }
    }
}

void ToggleButtonGroup::OnDisable()
{
    for (auto& [button, id] : subscriptions_) {
        if (button) {
            button->OnToggle.Remove(id);
        }
    }
    subscriptions_.clear();
}

ToggleButton* ToggleButtonGroup::SelectedButton() const
{
    // The button list is public and may have shrunk since the index was set, so the range is
    // checked again.
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(toggleBtns.size())) {
        return nullptr;
    }
    return toggleBtns[static_cast<std::size_t>(selectedIndex_)].Get();
}

void ToggleButtonGroup::SetSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(toggleBtns.size())) {
        index = -1;
    }
    // Compared before the index is overwritten. Show runs even without a change, which brings
    // buttons back in line with the index.
    const bool changed = index != selectedIndex_;
    selectedIndex_ = index;
    Show();
    // Listeners run last and so see the new index and the updated buttons.
    if (changed) {
        OnChange.Invoke(this);
        if (sendMessageTarget && !SendMessageOnChangeMethodName.empty()) {
            sendMessageTarget->SendMessage(SendMessageOnChangeMethodName, this);
        }
    }
}

void ToggleButtonGroup::Show()
{
    for (std::size_t i = 0; i < toggleBtns.size(); ++i) {
        if (toggleBtns[i]) {
            // Index 1 of three buttons gives off, on, off. With -1 no position matches and each
            // button goes off.
            toggleBtns[i]->SetIsOnSilently(static_cast<int>(i) == selectedIndex_);
        }
    }
}

void ToggleButtonGroup::HandleToggle(ToggleButton* button)
{
    // A button reporting that it went off does not move the selection.
    if (!button->IsOn()) {
        return;
    }
    for (std::size_t i = 0; i < toggleBtns.size(); ++i) {
        if (toggleBtns[i].Get() == button) {
            SetSelectedIndex(static_cast<int>(i));
            return;
        }
    }
}

} // namespace Brenso::Toolkit
