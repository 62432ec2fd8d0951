// World values are composed through the parent chain on request. The local-to-world matrix is
// kept: sprites ask for it every frame, and most of them never move.
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Brenso::Engine {

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// A transform counts as its own child here, because the walk starts at this; SetParent relies on
// that to refuse parenting to oneself.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    // A cycle would make every walk up parent_ endless. Passing the present parent also ends here,
    // so the place among the siblings is kept.
    if (parent == parent_ || (parent && parent->IsChildOf(*this)))
        return;
    // The world pose has to be read before the relink, since these getters go through parent_.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    // Needed even when the setters below run: they return early if the local value comes out bit
    // for bit the same, and the matrices kept under the old parent would survive.
    LocalChanged();
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 becomes local 3. Under a parent scale of 0 no
        // local value can restore it, so 6 is stored as it is.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
}

int Transform::SiblingIndex() const
{
    if (!parent_)
        return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so index is the place in the finished list: moving A in A, B, C
    // to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// An empty path gives this transform itself. Each step takes the first living child of that name
// and never goes back: with two children "A" of which only the second holds "B", "A/B" gives null.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->GetGameObject().IsAlive() && child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// worldVersion_ stays as it is here and moves only in ComposeWorld, which is why a version must be
// read after its matrix.
void Transform::DropWorld()
{
    worldKept_ = false;
    inverseKept_ = false;
    if (worldWatched_)
        ++watchedWorldChanges_;
    for (Transform* child : children_)
        child->WorldChanged();
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world)
{
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const
{
    if (!parent_)
        return localRotation_;
    // A product with the identity gives its other factor: unrotated objects skip it.
    const Quaternion above = parent_->Rotation();
    if (localRotation_ == Quaternion::Identity())
        return above;
    if (above == Quaternion::Identity())
        return localRotation_;
    return above * localRotation_;
}

void Transform::SetRotation(Quaternion world)
{
    // World is parent * local, so local is the parent's inverse * world. Inverse only flips signs,
    // which holds for unit quaternions.
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

// Multiplied axis by axis without regard to rotation: a child turned 90 degrees about z under
// scale (2, 1, 1) reports x as 2, though its matrix stretches that axis by 1.
Vector3 Transform::LossyScale() const
{
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const
{
    if (!worldKept_ || !inverseKept_) {
        worldToLocal_ = LocalToWorldMatrix().Inverse();
        inverseKept_ = true;
    }
    return worldToLocal_;
}

Quaternion Transform::RotationOf(Vector3 degrees) const
{
    // The flag keeps the members' starting values from passing for a computed result.
    if (!lastDegreesKept_ || !SameBits(degrees, lastDegrees_)) {
        lastDegrees_ = degrees;
        lastDegreesRotation_ = Quaternion::Euler(degrees);
        lastDegreesKept_ = true;
    }
    return lastDegreesRotation_;
}

// LocalEulerAngles and EulerAngles share this one entry, so reading both in turn under a rotated
// parent recomputes each time.
Vector3 Transform::EulerOf(Quaternion rotation) const
{
    if (!lastReadKept_ || !SameBits(rotation, lastReadRotation_)) {
        lastReadRotation_ = rotation;
        lastReadDegrees_ = rotation.EulerAngles();
        lastReadKept_ = true;
    }
    return lastReadDegrees_;
}

const Matrix4x4& Transform::ComposeWorld() const
{
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent for its matrix composes the whole chain above first, which upholds the
    // rule WorldChanged relies on to stop early.
    localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    worldKept_ = true;
    ++worldVersion_;
    return localToWorld_;
}

} // namespace Brenso::Engine
