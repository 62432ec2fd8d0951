// The nine anchors of sprites and text: which point of the box sits on the object's origin.
#pragma once

#include "platform/engine/Vector2.h"

namespace Brenso::Toolkit {

enum class Anchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// The anchor point as fractions of the box from its lower-left corner: (0, 1) for UpperLeft.
inline Engine::Vector2 AnchorFraction(Anchor anchor)
{
    const int index = static_cast<int>(anchor);
    const int column = index % 3;
    const int row = index / 3;
    return {column * 0.5f, 1.0f - row * 0.5f};
}

} // namespace Brenso::Toolkit
