// DirectionPad: the left/right pad. Its "Horizontal" axis is -1..1 from touch (the pad's own
// press position) or, on desktop, from Left/Right or A/D.
#pragma once

#include "platform/touch/TouchControl.h"

#include <string_view>

namespace Brenso::Touch {

class DirectionPad : public TouchControl {
public:
    static constexpr std::string_view HorizontalAxis = "Horizontal";

    // The axis value, 0 while the control takes no input or for an axis it does not have.
    float GetAxis(std::string_view axis) const;
    // The touch part of the axis (the toolkit's press handlers call this); clamped to -1..1.
    void SetTouchAxis(float value);

    void ReadKeys(const KeySource* keys) override;

    void Release() override;

private:
    float ItemAxis() const;
    float touch_ = 0;
    float itemAxis_ = 0;
    float keys_ = 0;
};

} // namespace Brenso::Touch
