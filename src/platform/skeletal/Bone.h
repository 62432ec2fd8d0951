// Bone: one bone of an armature instance. Its pose is the rest pose plus the blended animation
// offsets plus the offset game code sets (a head turned to follow the slope).
#pragma once

#include "platform/skeletal/BoneTransform.h"

#include <string>

namespace Brenso::Skeletal {

class Bone {
public:
    Bone(std::string name, int parent) : name_(std::move(name)), parent_(parent) {}

    const std::string& Name() const { return name_; }
    int Parent() const { return parent_; }

    // Extra rotation in radians on top of the animation, kept until changed.
    float OffsetRotation() const { return offsetRotation_; }
    void SetOffsetRotation(float radians) { offsetRotation_ = radians; }
    // Asks for the pose to be recomputed on the next step even when no animation moves.
    void InvalidUpdate() { dirty_ = true; }
    bool NeedsUpdate() const { return dirty_; }

    // The local pose of the last step (rest + animation + offset), relative to the parent bone.
    const BoneTransform& Pose() const { return pose_; }

private:
    friend class Armature;
    std::string name_;
    int parent_;
    float offsetRotation_ = 0;
    bool dirty_ = true;
    BoneTransform pose_;
};

} // namespace Brenso::Skeletal
