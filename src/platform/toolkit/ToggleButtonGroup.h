// A set of toggle buttons of which at most one is on. SelectedIndex is -1 while none is.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/ToggleButton.h"

namespace Brenso::Toolkit {

class ToggleButtonGroup : public Engine::Component {
public:
    std::vector<Engine::Ref<ToggleButton>> toggleBtns;
    Engine::Ref<Engine::GameObject> sendMessageTarget;
    std::string SendMessageOnChangeMethodName;

    static void Describe(Engine::FieldSet<ToggleButtonGroup>& f);

    Event<ToggleButtonGroup*> OnChange;

    int SelectedIndex() const { return selectedIndex_; }
    // Turns button `index` on and the others off; out-of-range values select none (-1).
    // Raises OnChange when the index changed.
    void SetSelectedIndex(int index);
    ToggleButton* SelectedButton() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void HandleToggle(ToggleButton* button);

    int selectedIndex_ = -1;
    std::vector<std::pair<Engine::Ref<ToggleButton>, int>> subscriptions_;
};

} // namespace Brenso::Toolkit
