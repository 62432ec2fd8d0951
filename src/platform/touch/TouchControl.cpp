// TouchControl: registration under the object's name and the two switches.
#include "platform/touch/TouchControl.h"

#include "platform/engine/GameObject.h"
#include "platform/toolkit/TouchItem.h"
#include "platform/touch/TouchControls.h"

namespace Brenso::Touch {

// Ties a control to its scene object and to the shared registry. Awake must run before the control
// can be found by name or touched, since it fills in both the name and the touch item.
void TouchControl::SetSelfEnabled(bool enabled)
{
    selfEnabled_ = enabled;
    if (!enabled)
        Release();
}

bool TouchControl::Accepts() const { return TouchControls::Main().Enabled() && SelfEnabled(); }

void TouchControl::Awake()
{
    // The name is set before registering because the registry looks controls up by it.
    controlName_ = GetGameObject().Name();
    item_ = GetGameObject().GetComponent<Toolkit::TouchItem>();
    TouchControls::Main().Register(this);
}

void TouchControl::OnDestroy() { TouchControls::Main().Unregister(this); }

} // namespace Brenso::Touch
