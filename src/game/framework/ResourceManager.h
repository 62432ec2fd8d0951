// The kept keeper of the shared 2D resources (sprite collections, frame-animation libraries,
// fonts) that observers attach by name, and the full-screen loading overlay whose object it is.
// Its start-up loading job fills the collection cache while a rewarded video is requested.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Texture.h"
#include "platform/toolkit/ClippedSprite.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/SpriteAnimation.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/toolkit/SpriteCollection.h"
#include "platform/toolkit/TextMesh.h"

namespace Brenso::Game::Manager {

class ResourceManager : public Engine::Component {
public:
    static constexpr const char* PREFIX_COLLECTION_PATH = "Collection/";
    static constexpr const char* PREFIX_ANIMATION_PATH = "Animation/";
    static constexpr const char* PREFIX_FONT_PATH = "Font/";
    static constexpr int MAX_PERCENT = 100;

    using Action = std::function<void()>;

    std::map<std::string, std::shared_ptr<Toolkit::SpriteCollection>> gameCollections;
    // Keyed by the sprite collection a library is used with, not by the library's own name.
    std::map<std::string, std::shared_ptr<Toolkit::SpriteAnimationLibrary>> animationCollections;
    std::deque<std::shared_ptr<Render::Texture>> needRemove;
    bool DontDestroy = false;
    std::function<void(int)> loadedPercent;
    Action loadedFinish;
    Action checkingAds;
    Engine::Ref<Toolkit::ProgressBar> progressBar;
    float totalTimeout = 0.0f;
    float adsTime = 0.0f;
    bool hasAds = false;
    bool finishCheckAds = false;
    // Set once the cloud services are up in this run; never cleared.
    bool backendInitialized = false;

    static void Describe(Engine::FieldSet<ResourceManager>& f);

    // The live manager, or null.
    static ResourceManager* Instance();
    static bool isShow();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ClearAllEvent();
    void Active();
    void Deactive();

    // Run on the caller's own component: the job ends with it.
    Engine::Routine LoadingJobWithAds(std::vector<std::string> keyList, float delayTime, Action adsAction,
                                      float delayAdsTime, float adsTimeout);
    Engine::Routine LoadingJob(std::vector<std::string> keyList, float delayTime);

    Toolkit::Sprite* SetSprite(Engine::GameObject& target, const std::string& nameCollection,
                               const std::string& nameSprite, Engine::Vector3 scale, const Action& finishAddDelegate);
    Toolkit::SlicedSprite* SetSlicedSprite(Engine::GameObject& target, const std::string& nameCollection,
                                           const std::string& nameSprite, Engine::Vector3 scale,
                                           const Action& finishAddDelegate);
    Toolkit::ClippedSprite* SetClippedSprite(Engine::GameObject& target, const std::string& nameCollection,
                                             const std::string& nameSprite, Engine::Vector3 scale,
                                             const Action& finishAddDelegate);
    // finishAddDelegate is accepted for symmetry with the sprite kinds and never called.
    Toolkit::TextMesh* SetTextMesh(Engine::GameObject& target, const std::string& nameCollection,
                                   const std::string& fontName, Engine::Vector3 scale,
                                   const Action& finishAddDelegate = {});
    static void SetSortingLayer(Engine::GameObject& target, const std::string& name, int order);
    Toolkit::SpriteAnimator* SetAnimatorSprite(Engine::GameObject& target, const std::string& pSpriteCollection,
                                               const std::string& pNameAnimLib, const std::string& pNameClip);

    std::shared_ptr<Toolkit::SpriteCollection> GetCollection(const std::string& key) const;
    void RemoveCollection(const std::string& key);
    void RemoveCollection(const std::vector<std::string>& keys);
    void UnloadTextures();

private:
    struct Progress {
        float shown = 0.0f;
        float lastReported = 0.0f;
    };
    template <class SpriteKind>
    SpriteKind* AttachSprite(Engine::GameObject& target, const std::string& nameCollection,
                             const std::string& nameSprite, Engine::Vector3 scale, const Action& finishAddDelegate);
    void RemoveOne(const std::string& key, const char* collectionLogPrefix);
    void Report(Progress& progress, float value);
    // Loads one key into the cache, reporting its share of the progress frame by frame.
    Engine::Routine LoadKey(std::string key, float share, float accumulated, Progress& progress);
    // Key k of n: the wait before it, its load, and the progress it brings.
    Engine::Routine LoadStep(std::string key, int k, int n, float delayTime, float& accumulated, Progress& progress);
};

} // namespace Brenso::Game::Manager
