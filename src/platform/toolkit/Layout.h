// A layout box: local minimum and maximum corners that a parent layout may reshape. Reshaping
// moves the corners by the given deltas and raises OnReshape with them, so widgets inside (a
// text field, a scroll area) can follow.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Vector3.h"
#include "platform/toolkit/Event.h"

namespace Brenso::Toolkit {

class Layout : public Engine::Component {
public:
    Engine::Vector3 bMin;
    Engine::Vector3 bMax;

    static void Describe(Engine::FieldSet<Layout>& f);

    Event<Engine::Vector3, Engine::Vector3> OnReshape; // (delta of the minimum, delta of the maximum)

    Engine::Vector3 GetMinBounds() const { return bMin; }
    Engine::Vector3 GetMaxBounds() const { return bMax; }
    Engine::Vector3 Size() const { return bMax - bMin; }
    void Reshape(Engine::Vector3 deltaMin, Engine::Vector3 deltaMax);
    // Reshapes to the given corners.
    void SetBounds(Engine::Vector3 newMin, Engine::Vector3 newMax) { Reshape(newMin - bMin, newMax - bMax); }
};

} // namespace Brenso::Toolkit
