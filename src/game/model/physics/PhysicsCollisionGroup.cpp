#include "game/model/physics/PhysicsCollisionGroup.h"

#include "platform/engine/Resources.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Game::Model {

PhysicsCollisionGroup PhysicsCollisionGroup::Load(const std::string& path)
{
    const Json::JsonValue group = Engine::Resources::LoadJson(path);
    // Category bits are 31 bits wide: a negative number is no set of categories.
    auto bits = [&group](const char* key) {
        const int value = group.GetInt(key);
        if (value < 0)
            group.At(key).Fail("category bits are 0 to 2147483647");
        return static_cast<uint32_t>(value);
    };
    return {bits("BelongsTo"), bits("CollidesWith")};
}

} // namespace Brenso::Game::Model
