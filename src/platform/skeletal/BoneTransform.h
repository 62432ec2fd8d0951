// BoneTransform: a 2D pose (position, rotation in degrees, scale) of a bone relative to its parent.
#pragma once

namespace Brenso::Skeletal {

struct BoneTransform {
    float x = 0;
    float y = 0;
    float rotation = 0; // degrees, counter-clockwise
    float scaleX = 1;
    float scaleY = 1;
};

} // namespace Brenso::Skeletal
