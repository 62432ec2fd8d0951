// Progress bars.
#include "platform/toolkit/ProgressBar.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"

namespace Brenso::Toolkit {

// Keeps a progress value clamped to 0 to 1 and mirrors it onto whichever bar objects are set, or
// onto both.
BRENSO_REGISTER_COMPONENT(ProgressBar)

void ProgressBar::Describe(Engine::FieldSet<ProgressBar>& f)
{
    f.Field("clippedSpriteBar", &ProgressBar::clippedSpriteBar).Field("scalableBar", &ProgressBar::scalableBar);
}

void ProgressBar::SetValue(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Completion is an edge: going from 0.9 to 1.2 raises the event once, setting 1 again does
    // not, and dropping below 1 arms it again.
    const bool completes = clamped >= 1.0f && value_ < 1.0f;
    value_ = clamped;
    Show();
    if (completes) {
        OnProgressComplete.Invoke(this);
    }
}

void ProgressBar::Show()
{
    if (clippedSpriteBar) {
        clippedSpriteBar->SetClipRect({0.0f, 0.0f, value_, 1.0f});
    }
    if (scalableBar) {
        Engine::Transform& transform = scalableBar->GetTransform();
        const Engine::Vector3 scale = transform.LocalScale();
        transform.SetLocalScale({value_, scale.y, scale.z});
    }
}

} // namespace Brenso::Toolkit
