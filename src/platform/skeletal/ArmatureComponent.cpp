// ArmatureComponent: builds the bone and slot objects and writes poses into them.
#include "platform/skeletal/ArmatureComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/skeletal/SkeletalClock.h"
#include "platform/skeletal/SlotSpriteAttacher.h"

namespace Brenso::Skeletal {
using Engine::GameObject;
using Engine::Vector3;

ArmatureComponent::ArmatureComponent(std::unique_ptr<Armature> armature) : armature_(std::move(armature)) {}

void ArmatureComponent::Awake()
{
    Build();
    // Joins the clock after Build, so the first step finds its objects in place.
    SkeletalClock::Main().Add(this);
}

void ArmatureComponent::OnDestroy()
{
    // Leaves the clock first, so that no later step reaches this component. Bone and slot objects
    // all hang below the root, so only the root is handed to Destroy.
    SkeletalClock::Main().Remove(this);
    if (GameObject* root = root_.Get())
        Engine::Destroy(root);
}

void ArmatureComponent::Build()
{
    if (root_)
        return;
    const ArmatureDefinition& def = armature_->Definition();
    // One root between the object and the bones carries the flip, so game code keeps the object's
    // own scale.
    GameObject* root = GameObject::Create(armature_->Name(), &GetTransform());
    root_ = root;
    for (const auto& bone : def.bones) {
        // Indexing the parent works because ReadArmature accepts only parents listed before their
        // children, so the parent's object already exists.
        Engine::Transform* parent =
            bone.parent < 0 ? &root->GetTransform() : &boneObjects_[size_t(bone.parent)]->GetTransform();
        GameObject* object = GameObject::Create(bone.name, parent);
        boneObjects_.emplace_back(object);
    }
    // Without an attacher the slot objects are still created, only without sprites, which keeps
    // slotObjects_ aligned with the definition.
    SlotSpriteAttacher* attacher = SlotSpriteAttacher::Current();
    for (const auto& slot : def.slots) {
        GameObject* object = GameObject::Create(slot.name, &boneObjects_[size_t(slot.bone)]->GetTransform());
        Engine::Transform& t = object->GetTransform();
        t.SetLocalPosition({slot.offset.x, slot.offset.y, 0});
        t.SetLocalEulerAngles({0, 0, slot.offset.rotation});
        t.SetLocalScale({slot.offset.scaleX, slot.offset.scaleY, 1});
        if (attacher && !slot.sprite.empty())
            attacher->Attach(*object, armature_->Data().Collection(), slot.sprite, armature_->Data().TextureScale());
        slotObjects_.emplace_back(object);
    }
    ApplySorting();
    ApplyPose();
}

void ArmatureComponent::SetFlipX(bool flip)
{
    armature_->SetFlipX(flip);
    if (GameObject* root = root_.Get())
        root->GetTransform().SetLocalScale({flip ? -1.0f : 1.0f, 1, 1});
}

void ArmatureComponent::SetSortingLayer(const std::string& layer)
{
    // The value is kept even when there is nothing to sort yet; Build applies it once the slots
    // exist.
    sortingLayer_ = layer;
    ApplySorting();
}

void ArmatureComponent::SetSortingOrder(int order)
{
    sortingOrder_ = order;
    ApplySorting();
}

void ArmatureComponent::ApplySorting()
{
    SlotSpriteAttacher* attacher = SlotSpriteAttacher::Current();
    if (!attacher)
        return;
    // The slot's index goes along as the last value, so slots sharing a layer and order can still
    // be told apart by definition order.
    for (size_t i = 0; i < slotObjects_.size(); ++i)
        if (GameObject* slot = slotObjects_[i].Get())
            attacher->SetSorting(*slot, sortingLayer_, sortingOrder_, int(i));
}

void ArmatureComponent::AdvanceTime(float dt)
{
    armature_->AdvanceTime(dt);
    ApplyPose();
}

void ArmatureComponent::ApplyPose()
{
    const auto& bones = armature_->Bones();
    // Before Build the object list is empty and no bone is written. A reference may also have
    // become null since, and that bone is then skipped.
    for (size_t i = 0; i < bones.size() && i < boneObjects_.size(); ++i) {
        GameObject* object = boneObjects_[i].Get();
        if (!object)
            continue;
        const BoneTransform& p = bones[i].Pose();
        Engine::Transform& t = object->GetTransform();
        t.SetLocalPosition({p.x, p.y, 0});
        t.SetLocalEulerAngles({0, 0, p.rotation});
        t.SetLocalScale({p.scaleX, p.scaleY, 1});
    }
    // Written with each pose, so a flip set directly on the armature shows at the next step as
    // well.
    if (GameObject* root = root_.Get())
        root->GetTransform().SetLocalScale({armature_->FlipX() ? -1.0f : 1.0f, 1, 1});
    for (size_t i = 0; i < slotObjects_.size(); ++i) {
        GameObject* slot = slotObjects_[i].Get();
        bool visible = armature_->SlotVisible(int(i));
        // SetActive is called only on a real change.
        if (slot && slot->ActiveSelf() != visible)
            slot->SetActive(visible);
    }
}

GameObject* ArmatureComponent::BoneObject(const std::string& bone) const
{
    // An unknown name gives null. A known one indexes the list that Build fills, so call this
    // after Awake; the same holds for SlotObject.
    int index = armature_->Definition().BoneIndex(bone);
    return index < 0 ? nullptr : boneObjects_[size_t(index)].Get();
}

GameObject* ArmatureComponent::SlotObject(const std::string& slot) const
{
    int index = armature_->Definition().SlotIndex(slot);
    return index < 0 ? nullptr : slotObjects_[size_t(index)].Get();
}

} // namespace Brenso::Skeletal
