// Position, rotation and scale of a scene object relative to its parent, and the hierarchy
// (children kept in order). World values are computed through the parent chain on request; the
// local-to-world matrix is kept until this transform or one above it changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world pose (position, rotation, lossy scale) across the move.
    // Parenting to oneself or to a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& Root();
    // "A/B/C" below this transform, by child names; null when not found.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 LocalPosition() const { return localPosition_; }
    // Setting the value a transform already holds keeps the matrices kept here and below.
    void SetLocalPosition(Vector3 p)
    {
        if (SameBits(p, localPosition_))
            return;
        localPosition_ = p;
        LocalChanged();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q)
    {
        if (SameBits(q, localRotation_))
            return;
        localRotation_ = q;
        LocalChanged();
    }
    Vector3 LocalEulerAngles() const { return EulerOf(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(RotationOf(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s)
    {
        if (SameBits(s, localScale_))
            return;
        localScale_ = s;
        LocalChanged();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return EulerOf(Rotation()); }
    // EulerAngles().x and .y, bit for bit, without the turn about z.
    Vector2 EulerAnglesXY() const { return Rotation().EulerAnglesXY(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(RotationOf(degrees)); }
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const { return worldKept_ ? localToWorld_ : ComposeWorld(); }
    // Changes each time LocalToWorldMatrix is composed anew: what was built from the matrix
    // while the number stays the same still holds (read it after the matrix).
    std::uint32_t WorldVersion() const { return worldVersion_; }
    // The parent's WorldVersion read after its matrix, which composes it anew when a transform
    // above moved; 0 at the top. With the local stamp, it stands for everything the world pose
    // is made from.
    std::uint32_t ParentWorldVersion() const
    {
        if (!parent_)
            return 0;
        parent_->LocalToWorldMatrix();
        return parent_->worldVersion_;
    }
    const Matrix4x4& WorldToLocalMatrix() const;
    // Marks this transform as one whose world pose something keeps a result of (a screen
    // anchor's place, for one). From then on every drop of its kept matrix, by a change to it or
    // to one above it, bumps WatchedWorldChanges: what was read from watched transforms after
    // their matrices were read still holds while that number stays the same. Only watched drops
    // count, so bodies moving every tick leave it alone.
    void WatchWorld() const { worldWatched_ = true; }
    static std::uint32_t WatchedWorldChanges() { return watchedWorldChanges_; }
    // Changes whenever the local position, rotation or scale or the parent changes: what was read
    // from them while the number stays the same still holds.
    std::uint32_t LocalStamp() const { return localStamp_; }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint3x4(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

private:
    friend class World;
    // Drops the kept matrix of this transform and of every one below it. A kept matrix implies
    // kept matrices all the way up, so a transform without one has none below it either.
    void WorldChanged()
    {
        if (worldKept_)
            DropWorld();
    }
    void DropWorld();
    void LocalChanged()
    {
        ++localStamp_;
        WorldChanged();
    }
    const Matrix4x4& ComposeWorld() const;
    // Quaternion::Euler and Quaternion::EulerAngles through a one-entry memory each: objects
    // synced to a body read and set the same angles tick after tick.
    Quaternion RotationOf(Vector3 degrees) const;
    Vector3 EulerOf(Quaternion rotation) const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable bool worldKept_ = false;
    mutable bool inverseKept_ = false; // only while worldKept_
    mutable bool worldWatched_ = false;
    static inline std::uint32_t watchedWorldChanges_ = 0;
    mutable std::uint32_t worldVersion_ = 0;
    std::uint32_t localStamp_ = 0;
    mutable Vector3 lastDegrees_;
    mutable Quaternion lastDegreesRotation_;
    mutable Quaternion lastReadRotation_;
    mutable Vector3 lastReadDegrees_;
    mutable bool lastDegreesKept_ = false;
    mutable bool lastReadKept_ = false;
};

} // namespace Brenso::Engine
