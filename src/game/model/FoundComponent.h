// The first live component T of a scene object, as GetComponent finds it, looked up again only
// when another object is asked about or the one found has died: components join an object at the
// end of its list, so the first live one stays first for as long as it lives. Pieces keep one for
// the components of their parts they reach each tick.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

template <class T> class FoundComponent {
public:
    T* Of(const Engine::GameObject* object)
    {
        if (object == object_)
            if (T* found = found_.Get())
                return found;
        object_ = object;
        found_ = Engine::MakeRef(object ? object->GetComponent<T>() : nullptr);
        return found_.Get();
    }

private:
    const Engine::GameObject* object_ = nullptr;
    Engine::Ref<T> found_;
};

} // namespace Brenso::Game::Model
