// TouchButton: a hold button ("jumpButton"): held while pressed on screen or, on desktop, while
// Up, W or Space is down.
#pragma once

#include "platform/touch/TouchControl.h"

namespace Brenso::Touch {

class TouchButton : public TouchControl {
public:
    bool IsHeld() const;
    void SetPressed(bool pressed);

    void ReadKeys(const KeySource* keys) override;

    void Release() override;

private:
    bool pressed_ = false;
    bool keys_ = false;
};

} // namespace Brenso::Touch
