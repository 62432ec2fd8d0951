// A progress bar: a value from 0 to 1 shown by a clipped sprite's width, or by the x scale of a
// bar object.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/ClippedSprite.h"
#include "platform/toolkit/Event.h"

namespace Brenso::Toolkit {

class ProgressBar : public Engine::Component {
public:
    Engine::Ref<ClippedSprite> clippedSpriteBar;
    Engine::Ref<Engine::GameObject> scalableBar;

    static void Describe(Engine::FieldSet<ProgressBar>& f);

    Event<ProgressBar*> OnProgressComplete; // when the value reaches 1

    float Value() const { return value_; }
    void SetValue(float value);

    void Awake() override { Show(); }

private:
    void Show();

    float value_ = 0.0f;
};

} // namespace Brenso::Toolkit
