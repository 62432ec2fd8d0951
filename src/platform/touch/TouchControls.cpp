// TouchControls: the registry, the switches and the keyboard poll.
#include "platform/touch/TouchControls.h"

#include "platform/engine/Application.h"
#include "platform/touch/DesktopKeys.h"

#include <algorithm>

namespace Brenso::Touch {

TouchControls& TouchControls::Main()
{
    static TouchControls controls;
    if (!controls.registered_ && Engine::Application::IsInitialized()) {
        Engine::Application::AddSystem(&controls);
        controls.registered_ = true;
        // On desktop the keyboard stands in for the screen; headless runs have no keyboard.
        if (!Engine::Application::IsHeadless() && !controls.keys_)
            controls.keys_ = DesktopKeys();
    }
    return controls;
}

void TouchControls::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled)
        for (auto& ref : controls_)
            if (TouchControl* c = ref.Get())
                c->Release();
}

void TouchControls::SetControlEnabled(const std::string& name, bool enabled)
{
    if (TouchControl* c = Find(name))
        c->SetSelfEnabled(enabled);
}

TouchControl* TouchControls::Find(const std::string& name) const
{
    for (auto& ref : controls_)
        if (TouchControl* c = ref.Get(); c && c->ControlName() == name)
            return c;
    return nullptr;
}

float TouchControls::GetAxis(const std::string& pad, std::string_view axis) const
{
    auto* p = Get<DirectionPad>(pad);
    return p ? p->GetAxis(axis) : 0.0f;
}

bool TouchControls::IsHeld(const std::string& button) const
{
    auto* b = Get<TouchButton>(button);
    return b && b->IsHeld();
}

void TouchControls::Poll()
{
    // Dead controls leave the list only after something died since the last look.
    if (const std::uint64_t endings = Engine::EngineObject::Endings(); endings != endingsSeen_) {
        endingsSeen_ = endings;
        std::erase_if(controls_, [](auto& ref) { return !ref; });
    }
    for (auto& ref : controls_)
        if (TouchControl* c = ref.Get())
            c->ReadKeys(keys_);
}

void TouchControls::Register(TouchControl* control)
{
    if (control && std::find(controls_.begin(), controls_.end(), control) == controls_.end())
        controls_.emplace_back(control);
}

void TouchControls::Unregister(TouchControl* control)
{
    std::erase_if(controls_, [&](auto& ref) { return !ref || ref.Get() == control; });
}

void TouchControls::Shutdown()
{
    // A new run starts with every control on and no keyboard until its input layer installs one.
    controls_.clear();
    enabled_ = true;
    keys_ = nullptr;
    registered_ = false;
}

} // namespace Brenso::Touch
