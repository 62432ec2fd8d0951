// TouchControl: base of the on-screen controls. A control is named after its scene object ("DPad",
// "jumpButton", "switchButton") and registers under that name while it lives. It takes input only
// while it is switched on itself and all controls are switched on; otherwise it reads neutral.
// On screen it is drawn by the toolkit sprite of its object and touched through the toolkit touch
// item there; tests drive it directly.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/touch/KeySource.h"

namespace Brenso::Toolkit {
class TouchItem;
}

#include <string>

namespace Brenso::Touch {

class TouchControl : public Engine::Component {
public:
    const std::string& ControlName() const { return controlName_; }
    // Switched on by name (the global switch is TouchControls').
    bool SelfEnabled() const { return selfEnabled_; }
    void SetSelfEnabled(bool enabled);
    // Takes input now: switched on itself and globally.
    bool Accepts() const;

    // The keyboard's part, once a frame; `keys` may be null (no keyboard).
    virtual void ReadKeys(const KeySource* keys) = 0;

    // Drops whatever input is held, so a control switched off reads neutral at once and does not
    // come back pressed.
    virtual void Release() = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    // The toolkit item on the same object that takes this control's touches, or null.
    Toolkit::TouchItem* Item() const { return item_.Get(); }

private:
    Engine::Ref<Toolkit::TouchItem> item_;
    std::string controlName_;
    bool selfEnabled_ = true;
};

} // namespace Brenso::Touch
