// Shared resource cache, loading overlay and the start-up loading job.
#include "game/framework/ResourceManager.h"

#include <algorithm>

#include "platform/audio/SoundPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/Font.h"

namespace Brenso::Game::Manager {

using Engine::Log;

// Keeps sprite collections and animation libraries by key and attaches them to scene objects. Both
// loading jobs take their keys in order through LoadStep, which awaits LoadKey, and share one
// Progress that Report passes to the bar and to loadedPercent. The attach calls look only in
// gameCollections, so a collection has to be loaded before anything can show it. Update runs the
// ad check and its timeout, and LoadingJobWithAds waits for the finishCheckAds flag it raises.
// Removal has two stages: RemoveOne queues the textures in needRemove, and UnloadTextures releases
// them later.
BRENSO_REGISTER_COMPONENT(ResourceManager)

namespace {
// Set by the first Awake and reset when that manager is destroyed, so Instance() gives null when
// no manager is registered.
Engine::Ref<ResourceManager> liveInstance;
} // namespace

void ResourceManager::Describe(Engine::FieldSet<ResourceManager>& f)
{
    f.Field("DontDestroy", &ResourceManager::DontDestroy).Field("progressBar", &ResourceManager::progressBar);
}

ResourceManager* ResourceManager::Instance() { return liveInstance.Get(); }

// Reads the same active flag that Active and Deactive switch; with no manager the answer is false.
bool ResourceManager::isShow()
{
    ResourceManager* manager = Instance();
    return manager && manager->GetGameObject().ActiveSelf();
}

void ResourceManager::Awake()
{
    if (!liveInstance) {
        liveInstance = this;
    } else if (liveInstance.Get() != this) {
        // The first manager keeps serving with its caches; a later copy removes itself.
        Engine::Destroy(&GetGameObject());
        // Leaving here keeps the duplicate from being marked to survive scene loads.
        return;
    }
    if (DontDestroy)
        Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
}

void ResourceManager::OnDestroy()
{
    // Only the registered manager clears the handle, so destroying a duplicate leaves the first
    // one reachable.
    if (liveInstance.Get() == this)
        liveInstance.Reset();
    for (auto& [key, collection] : gameCollections)
        if (collection)
            collection->UnloadTextures();
    gameCollections.clear();
}

void ResourceManager::Update()
{
    // Once the flag is up, both the polling and the timer rest until LoadingJobWithAds lowers it
    // again.
    if (finishCheckAds)
        return;
    if (checkingAds) {
        checkingAds();
        // Read straight after the callback, so a positive answer ends the wait in the same frame.
        if (hasAds) {
            Log::Info("Has Ads");
            finishCheckAds = true;
        }
    }
    // The timer also runs without a checkingAds callback, so the wait ends even if nobody answers.
    // The limit itself must be passed: with a totalTimeout of 5 and frames of 0.5 seconds, the
    // flag rises on the eleventh frame, at 5.5.
    adsTime += Engine::Time::DeltaTime();
    if (adsTime > totalTimeout) {
        Log::Info("TimeOut");
        finishCheckAds = true;
    }
}

void ResourceManager::ClearAllEvent()
{
    if (Toolkit::ProgressBar* bar = progressBar.Get())
        bar->SetValue(0.0f);
    // A job still running carries on without these, because each callback is tested before it is
    // called.
    checkingAds = nullptr;
    loadedPercent = nullptr;
    loadedFinish = nullptr;
}

// Mutes music and effects before showing the overlay. Deactive does not bring the volumes back, so
// whoever hides the overlay has to set them.
void ResourceManager::Active()
{
    Log::Info("Resource Manage Active");
    if (Audio::SoundPlayer* player = Audio::SoundPlayer::Instance()) {
        if (player->HasMusic())
            player->SetMusicVolume(0.0f);
        player->SetEffectVolume(0.0f);
    }
    GetGameObject().SetActive(true);
}

void ResourceManager::Deactive() { GetGameObject().SetActive(false); }

// Takes a value from 0 to 100. The bar gets it as a fraction and loadedPercent gets it cut to a
// whole number: 62.5 becomes 0.625 and 62. Callers compare shown with lastReported first, so an
// unchanged value is not sent again.
void ResourceManager::Report(Progress& progress, float value)
{
    progress.lastReported = value;
    if (Toolkit::ProgressBar* bar = progressBar.Get())
        bar->SetValue(value / 100.0f);
    if (loadedPercent)
        loadedPercent(static_cast<int>(value));
}

Engine::Routine ResourceManager::LoadKey(std::string key, float share, float accumulated, Progress& progress)
{
    // The manager can be destroyed while the routine is suspended, so this handle is tested after
    // a wait before any member is touched.
    Engine::Ref<ResourceManager> self(this);
    Log::Info("Process Collection ---" + key);
    // A cached key reports nothing here; LoadStep then adds its whole share in one go.
    if (gameCollections.count(key)) {
        Log::Info("Exist Collection ---" + key);
        co_return;
    }
    auto request = Engine::Resources::LoadAsync<Toolkit::SpriteCollection>(PREFIX_COLLECTION_PATH + key);
    while (!request->IsDone()) {
        // The request's own progress is scaled to this key's share and added to what earlier keys
        // brought. With a share of 25, an accumulated 50 and a request at 0.4, the result is 60.
        progress.shown = std::clamp(request->Progress() * share + accumulated, 0.0f, 100.0f);
        if (progress.shown != progress.lastReported)
            Report(progress, progress.shown);
        co_await Engine::WaitFrame{};
        if (!self)
            co_return;
    }
    // A failed load adds no entry, yet LoadStep still moves the progress on, so the job reaches
    // its end without that collection.
    if (auto collection = request->Get<Toolkit::SpriteCollection>()) {
        // Looked up again because another job may have stored the same key during the wait; the
        // first entry stays.
        if (!gameCollections.count(key)) {
            Log::Info("Add Collection ---" + key);
            gameCollections.emplace(key, std::move(collection));
        }
    }
}

Engine::Routine ResourceManager::LoadStep(std::string key, int k, int n, float delayTime, float& accumulated,
                                          Progress& progress)
{
    Engine::Ref<ResourceManager> self(this);
    if (delayTime > 0.0f)
        co_await Engine::WaitSeconds{delayTime};
    if (!self)
        co_return;
    // accumulated goes in by value, so the base stays fixed while this key loads. With four keys
    // each share is 25, and the second key runs from 25 to 50.
    Engine::Routine load = LoadKey(std::move(key), 100.0f / static_cast<float>(n), accumulated, progress);
    co_await load;
    if (!self)
        co_return;
    // From the key count rather than a running sum, so the last key lands on exactly 100.
    accumulated = 100.0f * static_cast<float>(k + 1) / static_cast<float>(n);
    progress.shown = std::clamp(accumulated, 0.0f, 100.0f);
    if (progress.shown != progress.lastReported)
        Report(progress, progress.shown);
}

Engine::Routine ResourceManager::LoadingJobWithAds(std::vector<std::string> keyList, float delayTime, Action adsAction,
                                                   float delayAdsTime, float adsTimeout)
{
    Engine::Ref<ResourceManager> self(this);
    Active();
    // The ad state is reset before adsAction runs, so an answer given inside that call is not
    // wiped. The timeout counts from here and therefore covers the delay and the loading as well.
    totalTimeout = adsTimeout;
    adsTime = 0.0f;
    finishCheckAds = false;
    hasAds = false;
    if (adsAction)
        adsAction();
    if (delayAdsTime > 0.0f)
        co_await Engine::WaitSeconds{delayAdsTime};
    if (!self)
        co_return;

    // LoadStep and LoadKey hold references to these two locals. They stay valid because each step
    // is awaited to its end before the loop goes on.
    Progress progress;
    float accumulated = 0.0f;
    const int n = static_cast<int>(keyList.size());
    for (int k = 0; k < n; ++k) {
        Engine::Routine step = LoadStep(keyList[static_cast<std::size_t>(k)], k, n, delayTime, accumulated, progress);
        co_await step;
        if (!self)
            co_return;
        co_await Engine::WaitFrame{};
        if (!self)
            co_return;
    }
    // Loading may finish before the ad check does. If the flag went up during loading, the loop is
    // skipped.
    while (!finishCheckAds) {
        co_await Engine::WaitFrame{};
        if (!self)
            co_return;
    }
    // An empty key list leaves shown at 0, so loadedFinish is not called for it.
    if (progress.shown >= MAX_PERCENT && loadedFinish)
        loadedFinish();
}

Engine::Routine ResourceManager::LoadingJob(std::vector<std::string> keyList, float delayTime)
{
    Engine::Ref<ResourceManager> self(this);
    Active();
    Progress progress;
    float accumulated = 0.0f;
    const int n = static_cast<int>(keyList.size());
    for (int k = 0; k < n; ++k) {
        Engine::Routine step = LoadStep(keyList[static_cast<std::size_t>(k)], k, n, delayTime, accumulated, progress);
        co_await step;
        if (!self)
            co_return;
        // Tested inside the loop, so loadedFinish runs in the same frame as the last key's
        // progress. With two keys shown is 50 after the first and 100 after the second, which
        // makes one call.
        if (progress.shown >= MAX_PERCENT && loadedFinish)
            loadedFinish();
        co_await Engine::WaitFrame{};
        if (!self)
            co_return;
    }
}

template <class SpriteKind>
SpriteKind* ResourceManager::AttachSprite(Engine::GameObject& target, const std::string& nameCollection,
                                          const std::string& nameSprite, Engine::Vector3 scale,
                                          const Action& finishAddDelegate)
{
    auto found = gameCollections.find(nameCollection);
    // A missing or empty collection attaches nothing and skips finishAddDelegate, so a caller that
    // sets its state there stays unfinished.
    if (found == gameCollections.end() || !found->second || found->second->IsEmpty())
        return nullptr;
    SpriteKind* sprite = target.GetComponent<SpriteKind>();
    if (!sprite)
        sprite = target.AddComponent<SpriteKind>();
    sprite->SwitchCollectionAndSprite(found->second, nameSprite);
    sprite->ReloadTextures();
    sprite->SetScale(scale);
    // Runs before the return, with sprite, textures and scale already set, so the delegate can
    // fetch the component from the target.
    if (finishAddDelegate)
        finishAddDelegate();
    return sprite;
}

// This and the next two calls differ only in the component type they give AttachSprite.
Toolkit::Sprite* ResourceManager::SetSprite(Engine::GameObject& target, const std::string& nameCollection,
                                            const std::string& nameSprite, Engine::Vector3 scale,
                                            const Action& finishAddDelegate)
{
    return AttachSprite<Toolkit::Sprite>(target, nameCollection, nameSprite, scale, finishAddDelegate);
}

Toolkit::SlicedSprite* ResourceManager::SetSlicedSprite(Engine::GameObject& target, const std::string& nameCollection,
                                                        const std::string& nameSprite, Engine::Vector3 scale,
                                                        const Action& finishAddDelegate)
{
    return AttachSprite<Toolkit::SlicedSprite>(target, nameCollection, nameSprite, scale, finishAddDelegate);
}

Toolkit::ClippedSprite* ResourceManager::SetClippedSprite(Engine::GameObject& target, const std::string& nameCollection,
                                                          const std::string& nameSprite, Engine::Vector3 scale,
                                                          const Action& finishAddDelegate)
{
    return AttachSprite<Toolkit::ClippedSprite>(target, nameCollection, nameSprite, scale, finishAddDelegate);
}

Toolkit::TextMesh* ResourceManager::SetTextMesh(Engine::GameObject& target, const std::string& nameCollection,
                                                const std::string& fontName, Engine::Vector3 scale, const Action&)
{
    // A fontName of "Menu" gives the path "Font/Menu data". The collection has to be cached as
    // well, although the font is loaded from its own path.
    const std::string path = std::string(PREFIX_FONT_PATH) + fontName + " data";
    if (!gameCollections.count(nameCollection))
        return nullptr;
    Toolkit::TextMesh* text = target.GetOrAddComponent<Toolkit::TextMesh>();
    // Without the font the text keeps its earlier font and scale, and the component is still
    // returned.
    if (auto font = Engine::Resources::Load<Toolkit::Font>(path)) {
        text->SetFont(std::move(font));
        text->SetScale(scale);
    } else {
        Log::Info("Can't find " + fontName);
    }
    text->ReloadTextures();
    return text;
}

void ResourceManager::SetSortingLayer(Engine::GameObject& target, const std::string& name, int order)
{
    // A sprite takes precedence when the object carries both kinds; an object with neither is left
    // alone.
    Engine::Renderer* renderer = target.GetComponent<Toolkit::BaseSprite>();
    if (!renderer)
        renderer = target.GetComponent<Toolkit::TextMesh>();
    if (!renderer)
        return;
    renderer->SetSortingLayerName(name);
    renderer->SetSortingOrder(order);
}

Toolkit::SpriteAnimator* ResourceManager::SetAnimatorSprite(Engine::GameObject& target,
                                                            const std::string& pSpriteCollection,
                                                            const std::string& pNameAnimLib,
                                                            const std::string& pNameClip)
{
    const std::string path = std::string(PREFIX_ANIMATION_PATH) + pNameAnimLib;
    // One library is kept per sprite collection, so the first one loaded also serves later calls
    // with that collection.
    if (!animationCollections.count(pSpriteCollection))
        animationCollections[pSpriteCollection] = Engine::Resources::Load<Toolkit::SpriteAnimationLibrary>(path);
    auto collection = gameCollections.find(pSpriteCollection);
    const auto& library = animationCollections[pSpriteCollection];
    if (collection == gameCollections.end() || !library)
        return nullptr;

    const int clipId = library->GetClipIdByName(pNameClip);
    if (clipId < 0) {
        // The clip must exist: an unknown name attaches nothing rather than showing a wrong clip.
        Log::Warning("No clip " + pNameClip + " in " + pNameAnimLib);
        return nullptr;
    }
    Toolkit::AnimationClip& clip = library->Clips()[static_cast<std::size_t>(clipId)];
    // Only the first frame is looked at. The clip belongs to the shared library, so the binding
    // made here also holds for other objects that play it.
    if (!clip.frames.empty() && !clip.frames.front().collection) {
        Log::Info("Frames of " + pNameClip + " take collection " + pSpriteCollection);
        clip.SetCollection(collection->second);
    }
    // The sprite must exist by the end of this method, where it is fetched and used without a
    // test.
    if (!target.GetComponent<Toolkit::Sprite>())
        target.AddComponent<Toolkit::Sprite>();
    Toolkit::SpriteAnimator* animator = target.GetComponent<Toolkit::SpriteAnimator>();
    if (!animator)
        animator = target.AddComponent<Toolkit::SpriteAnimator>();
    // clipId is an index into this library, so the library is set before the two calls that use
    // the index.
    animator->SetLibrary(library);
    animator->SetDefaultClipId(clipId);
    animator->SetFrame(clipId, 0);
    // Shown on the sprite directly too: the animator skips a frame index it already shows, even
    // when that index belonged to another clip.
    if (!clip.frames.empty() && clip.frames.front().collection)
        target.GetComponent<Toolkit::Sprite>()->SwitchCollectionAndSprite(clip.frames.front().collection,
                                                                          clip.frames.front().spriteId);
    return animator;
}

std::shared_ptr<Toolkit::SpriteCollection> ResourceManager::GetCollection(const std::string& key) const
{
    // A lookup with find adds no entry on a miss; an empty one would make LoadKey take the key for
    // loaded.
    auto found = gameCollections.find(key);
    return found == gameCollections.end() ? nullptr : found->second;
}

// Drops the key from both caches; a key found in neither does nothing. The prefix changes only the
// log text.
void ResourceManager::RemoveOne(const std::string& key, const char* collectionLogPrefix)
{
    if (auto found = animationCollections.find(key); found != animationCollections.end()) {
        if (found->second)
            Engine::Resources::Unload(found->second->ResourcePath());
        animationCollections.erase(found);
        Log::Info("Remove Animation: " + key);
    }
    if (auto found = gameCollections.find(key); found != gameCollections.end()) {
        if (found->second) {
            // Queued before the entry is erased, since the queue's shared pointers keep the
            // textures alive until UnloadTextures.
            for (auto& texture : found->second->Textures())
                needRemove.push_back(texture);
            Engine::Resources::Unload(found->second->ResourcePath());
        }
        gameCollections.erase(found);
        Log::Info(collectionLogPrefix + key);
    }
}

void ResourceManager::RemoveCollection(const std::string& key) { RemoveOne(key, "Remove Collection: "); }

void ResourceManager::RemoveCollection(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        RemoveOne(key, "RemoveCollection: ");
}

void ResourceManager::UnloadTextures()
{
    Log::Info("needRemove.Count: " + std::to_string(needRemove.size()));
    while (!needRemove.empty()) {
        // texture refers to the slot at the front of the queue, so the pop has to come after its
        // last use. Null entries are popped too, which lets the loop end.
        if (const auto& texture = needRemove.front()) {
            Log::Info("UnloadAsset item: " + texture->Name());
            Engine::Resources::Unload(texture->ResourcePath());
        } else {
            Log::Info("item null");
        }
        needRemove.pop_front();
    }
    Log::Info("Finish unload textures");
}

} // namespace Brenso::Game::Manager
