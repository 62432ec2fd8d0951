// A layout that stacks child layouts one after the other (downward or rightward) and knows the
// size of what it holds. Adding, removing or refreshing raises OnChangeContent when the inner
// size changed.
#pragma once

#include <vector>

#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Layout.h"

namespace Brenso::Toolkit {

enum class LayoutDirection { Vertical = 0, Horizontal = 1 };

class LayoutContainer : public Layout {
public:
    LayoutDirection direction = LayoutDirection::Vertical;
    float spacing = 0.0f;

    static void Describe(Engine::FieldSet<LayoutContainer>& f);

    Event<LayoutContainer*> OnChangeContent;

    // Width and height of the stacked children with their spacing.
    Engine::Vector2 InnerSize() const { return innerSize_; }

    void AddLayout(Layout* child);
    void RemoveLayout(Layout* child);
    int LayoutCount() const { return static_cast<int>(children_.size()); }
    // Places the children again (their sizes may have changed).
    void Refresh();

private:
    std::vector<Engine::Ref<Layout>> children_;
    Engine::Vector2 innerSize_;
};

} // namespace Brenso::Toolkit
