// TouchControls: the registry of the live on-screen controls and the global switch. Switching all
// controls on does not undo switching one off by name: a control takes input only when both are on.
// Once a frame it lets the keyboard drive the controls.
#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/touch/DirectionPad.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchToggle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brenso::Touch {

class TouchControls : public Engine::FrameSystem {
public:
    static TouchControls& Main();

    // The global switch.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void EnableAll() { SetEnabled(true); }
    void DisableAll() { SetEnabled(false); }
    // One live control's own switch; unknown names are ignored. A control made later (the next
    // level's) starts switched on.
    void SetControlEnabled(const std::string& name, bool enabled);
    void Enable(const std::string& name) { SetControlEnabled(name, true); }
    void Disable(const std::string& name) { SetControlEnabled(name, false); }

    TouchControl* Find(const std::string& name) const;
    template <class T> T* Get(const std::string& name) const { return dynamic_cast<T*>(Find(name)); }
    // Neutral readings when the control is missing.
    float GetAxis(const std::string& pad, std::string_view axis) const;
    bool IsHeld(const std::string& button) const;

    // Where the keyboard comes from; null: no keyboard. Not owned.
    void SetKeySource(const KeySource* keys) { keys_ = keys; }
    // Reads the keyboard into every control.
    void Poll();

    void Register(TouchControl* control);
    void Unregister(TouchControl* control);

    void BeginFrame() override { Poll(); }
    void Shutdown() override;

private:
    std::vector<Engine::Ref<TouchControl>> controls_;
    const KeySource* keys_ = nullptr;
    std::uint64_t endingsSeen_ = 0;
    bool enabled_ = true;
    bool registered_ = false;
};

} // namespace Brenso::Touch
