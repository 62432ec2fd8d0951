// Position, rotation and scale of a scene object relative to its parent, and the hierarchy
// (children kept in order). World values are computed through the parent chain on request; the
// local-to-world matrix is kept until this transform or one above it changes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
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
    void SetLocalPosition(Vector3 p)
    {
        localPosition_ = p;
        WorldChanged();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q)
    {
        localRotation_ = q;
        WorldChanged();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s)
    {
        localScale_ = s;
        WorldChanged();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const { return worldKept_ ? localToWorld_ : ComposeWorld(); }
    const Matrix4x4& WorldToLocalMatrix() const;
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
    const Matrix4x4& ComposeWorld() const;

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
};

} // namespace Brenso::Engine
