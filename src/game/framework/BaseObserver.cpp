// Shared observer steps.
#include "game/framework/BaseObserver.h"

#include <stdexcept>

#include "game/framework/ResourceManager.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Manager {

// Looks the manager up on each call instead of caching it. The result is a reference, so callers
// can use it without a null check.
ResourceManager& BaseObserver::RequireManager()
{
    ResourceManager* manager = ResourceManager::Instance();
    if (!manager)
        throw std::runtime_error("ResourceManager.Instance NULL");
    return *manager;
}

void BaseObserver::ApplySorting() { ResourceManager::SetSortingLayer(GetGameObject(), sortingName, sortingOrder); }

} // namespace Brenso::Game::Manager
