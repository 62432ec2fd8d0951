// What every drawable component shares, so code that only sorts (sorting layer and order) does not
// depend on the render layer. The render layer's sprites, meshes and text derive from it.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Brenso::Engine {

class Renderer : public Component {
public:
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    virtual void SetSortingLayerName(const std::string& name) { sortingLayerName_ = name; }
    int SortingOrder() const { return sortingOrder_; }
    virtual void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool visible_ = true;
};

} // namespace Brenso::Engine
