// A button that flips between on and off when clicked, showing one of two state objects. In a
// toggle group a click only turns it on; the group turns the others off.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Toolkit {

class ToggleButton : public Engine::Component {
public:
    Engine::Ref<TouchItem> uiItem; // none: the touch item on the same object
    Engine::Ref<Engine::GameObject> onStateGO;
    Engine::Ref<Engine::GameObject> offStateGO;
    bool isInToggleGroup = false;
    Engine::Ref<Engine::GameObject> sendMessageTarget;
    std::string SendMessageOnToggleMethodName;

    static void Describe(Engine::FieldSet<ToggleButton>& f);

    Event<ToggleButton*> OnToggle;

    bool IsOn() const { return isOn_; }
    // Changes the state, shows it and raises OnToggle when it changed.
    void SetIsOn(bool on);
    // Changes and shows the state without raising anything (groups, restoring settings).
    void SetIsOnSilently(bool on);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();
    void HandleClick();

    bool isOn_ = false;
    int clickHandler_ = 0;
    Engine::Ref<TouchItem> subscribed_;
};

} // namespace Brenso::Toolkit
