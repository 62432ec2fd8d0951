// Stacking layout container.
#include "platform/toolkit/LayoutContainer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Brenso::Toolkit {

// Stacks child layouts by moving their transforms and leaves their sizes alone. AddLayout and
// RemoveLayout edit the list and hand over to Refresh, which drops destroyed children, places the
// rest in list order and measures the total. The new size is stored before the event is raised, so
// a handler that calls Refresh with unchanged sizes does not loop.
BRENSO_REGISTER_COMPONENT(LayoutContainer)

void LayoutContainer::Describe(Engine::FieldSet<LayoutContainer>& f)
{
    f.Field("bMin", &LayoutContainer::bMin)
        .Field("bMax", &LayoutContainer::bMax)
        .Field("direction", &LayoutContainer::direction)
        .Field("spacing", &LayoutContainer::spacing);
}

void LayoutContainer::AddLayout(Layout* child)
{
    if (child == nullptr || child == this) {
        return;
    }
    children_.push_back(Engine::MakeRef(child));
    Refresh();
}

void LayoutContainer::RemoveLayout(Layout* child)
{
    children_.erase(
        std::remove_if(children_.begin(), children_.end(),
                       [child](const Engine::Ref<Layout>& entry) { return !entry || entry.Get() == child; }),
        children_.end());
    Refresh();
}

void LayoutContainer::Refresh()
{
    children_.erase(
        std::remove_if(children_.begin(), children_.end(), [](const Engine::Ref<Layout>& entry) { return !entry; }),
        children_.end());
    // Children are placed from the container's top-left corner: downward or to the right.
    float cursor = 0.0f;
    float across = 0.0f;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Layout& child = *children_[i];
        const Engine::Vector3 size = child.Size();
        Engine::Transform& transform = child.GetTransform();
        const float z = transform.LocalPosition().z;
        if (direction == LayoutDirection::Vertical) {
            // The child's own corner is subtracted because its origin need not be its top left:
            // with the container's top at 0, cursor 30 and a child bMax.y of 10, the origin goes
            // to -40 and the top edge lands on -30.
            transform.SetLocalPosition({bMin.x - child.bMin.x, bMax.y - cursor - child.bMax.y, z});
            cursor += size.y;
            across = std::max(across, size.x);
        } else {
            transform.SetLocalPosition({bMin.x + cursor - child.bMin.x, bMax.y - child.bMax.y, z});
            cursor += size.x;
            across = std::max(across, size.y);
        }
        // Spacing goes only between children: two of height 20 with spacing 5 measure 45, not 50.
        if (i + 1 < children_.size()) {
            cursor += spacing;
        }
    }
    const Engine::Vector2 inner =
        direction == LayoutDirection::Vertical ? Engine::Vector2{across, cursor} : Engine::Vector2{cursor, across};
    if (!(inner == innerSize_)) {
        innerSize_ = inner;
        OnChangeContent.Invoke(this);
    }
}

} // namespace Brenso::Toolkit
