// TouchToggle: an on/off switch ("switchButton") with a change event. A tap, or Tab on desktop,
// flips it while it takes input; it keeps its state while switched off. With spriteOn and spriteOff
// set, the sprite on its object shows the one that matches its state.
#pragma once

#include "platform/engine/FieldSet.h"
#include "platform/touch/TouchControl.h"

#include <functional>
#include <string>
#include <vector>

namespace Brenso::Touch {

class TouchToggle : public TouchControl {
public:
    using ChangeHandler = std::function<void(TouchToggle& toggle)>;

    bool IsOn() const { return on_; }
    // Sets the state; the change event runs when it differs. Code may set it even while the
    // control takes no input (restoring a saved choice).
    void SetOn(bool on);
    // A tap: flips the state when the control takes input.
    void Tap();

    // Returns a token for RemoveChangeHandler.
    int AddChangeHandler(ChangeHandler handler);
    void RemoveChangeHandler(int token);

    void ReadKeys(const KeySource* keys) override;

    static void Describe(Engine::FieldSet<TouchToggle>& f);

    void OnEnable() override;
    void OnDisable() override;

    void Release() override { tabWasDown_ = true; } // a held Tab does not flip it when it comes back

    std::string spriteOn;
    std::string spriteOff;

private:
    void ShowState();

    bool on_ = true;
    bool tabWasDown_ = false;
    struct Handler {
        int token;
        ChangeHandler handler;
    };
    std::vector<Handler> handlers_;
    int nextToken_ = 1;
    int clickToken_ = 0;
};

} // namespace Brenso::Touch
