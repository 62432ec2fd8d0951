// Scene-file registration of the clipped sprite kind.
#include "platform/toolkit/ClippedSprite.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Toolkit {

// Makes the clipped sprite available to scene files: Describe adds the shared sprite fields, then
// a clip rectangle that is read into a local and stored through SetClipRect.
BRENSO_REGISTER_COMPONENT(ClippedSprite)

void ClippedSprite::Describe(Engine::FieldSet<ClippedSprite>& f)
{
    DescribeSprite(f);
    f.Custom("clipRect", [](const Json::JsonValue& v, ClippedSprite& self, const Engine::ReferenceResolver& r) {
        Engine::Rect clip;
        Engine::FieldReader<Engine::Rect>::Read(v, clip, r);
        self.SetClipRect(clip);
    });
}

} // namespace Brenso::Toolkit
