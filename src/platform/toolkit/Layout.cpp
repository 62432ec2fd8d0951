// Layout boxes.
#include "platform/toolkit/Layout.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Toolkit {

// Moves the two corners of a layout box by separate deltas and raises OnReshape only after both
// have moved, so handlers read the new bounds.
BRENSO_REGISTER_COMPONENT(Layout)

void Layout::Describe(Engine::FieldSet<Layout>& f) { f.Field("bMin", &Layout::bMin).Field("bMax", &Layout::bMax); }

void Layout::Reshape(Engine::Vector3 deltaMin, Engine::Vector3 deltaMax)
{
    bMin += deltaMin;
    bMax += deltaMax;
    OnReshape.Invoke(deltaMin, deltaMax);
}

} // namespace Brenso::Toolkit
