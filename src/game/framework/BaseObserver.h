// Base of the observer components: scenes carry only names and looks, and an observer asks the
// resource manager to attach the real sprite, text mesh or animator when it starts, then marks
// itself rendered for the scene's render check.
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Game::Manager {

class ResourceManager;

class BaseObserver : public Engine::Component {
public:
    std::string collectionName;
    std::string sortingName;
    int sortingOrder = 0;
    bool isRendered = false;
    Engine::Color color = Engine::Color::White();
    Engine::Vector3 spriteScaleRatio = Engine::Vector3::One();

    template <class Self> static void DescribeBase(Engine::FieldSet<Self>& f)
    {
        f.Field("collectionName", &BaseObserver::collectionName)
            .Field("sortingName", &BaseObserver::sortingName)
            .Field("sortingOrder", &BaseObserver::sortingOrder)
            .Field("color", &BaseObserver::color)
            .Field("spriteScaleRatio", &BaseObserver::spriteScaleRatio);
    }

    void Awake() override { AwakeEvent(); }
    void Start() override { StartEvent(); }

    virtual void StartEvent() {}
    virtual void AwakeEvent() {}

protected:
    // The live manager; throws "ResourceManager.Instance NULL" when there is none, since every
    // observer depends on the kept manager of the entry scene.
    static ResourceManager& RequireManager();
    void ApplySorting();
};

} // namespace Brenso::Game::Manager
