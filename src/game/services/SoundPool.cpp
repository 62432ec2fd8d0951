// Sound clip holder.
#include "game/services/SoundPool.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Manager {

// Holds the game's sound clips in one object that survives scene changes. Describe stores a clip
// path for each named field, and LoadClips later turns those paths into clips through the sound
// player. Loading is tried in Awake and again in Start; a second pool waking while one is live
// marks itself a copy and destroys its object.
BRENSO_REGISTER_COMPONENT(SoundPool)

const std::array<std::pair<const char*, SoundPool::Clip SoundPool::*>, 19>& SoundPool::ClipFields()
{
    static const std::array<std::pair<const char*, Clip SoundPool::*>, 19> fields = {{
        {"musicMenu", &SoundPool::musicMenu},
        {"musicInGameDark", &SoundPool::musicInGameDark},
        {"musicInGameAdventure", &SoundPool::musicInGameAdventure},
        {"musicInGameAdventure2", &SoundPool::musicInGameAdventure2},
        {"musicInGameAdventure3", &SoundPool::musicInGameAdventure3},
        {"die", &SoundPool::die},
        {"die2", &SoundPool::die2},
        {"jump", &SoundPool::jump},
        {"jump2", &SoundPool::jump2},
        {"diamond", &SoundPool::diamond},
        {"finish1", &SoundPool::finish1},
        {"pusher", &SoundPool::pusher},
        {"lever", &SoundPool::lever},
        {"lightPusher", &SoundPool::lightPusher},
        {"door", &SoundPool::door},
        {"platform", &SoundPool::platform},
        {"gameOver", &SoundPool::gameOver},
        {"wind", &SoundPool::wind},
        {"switchPlayer", &SoundPool::switchPlayer},
    }};
    return fields;
}

void SoundPool::Describe(Engine::FieldSet<SoundPool>& f)
{
    for (const auto& [name, member] : ClipFields()) {
        // The handler captures its own copy of the name, because it is handed to the field set and
        // may run after this loop has ended.
        std::string field = name;
        f.Custom(field, [field](const Json::JsonValue& value, SoundPool& self, const Engine::ReferenceResolver&) {
            self.SetClipPath(field, value.AsText());
        });
    }
}

void SoundPool::LoadClips()
{
    auto* player = Audio::SoundPlayer::Instance();
    // No player yet is not an error: the paths stay stored, and the call from Start tries again.
    if (!player)
        return;
    for (const auto& [name, member] : ClipFields()) {
        auto path = clipPaths_.find(name);
        // Clips already held are skipped, so a repeated call fills only the gaps; fields without a
        // stored path stay empty.
        if (!(this->*member) && path != clipPaths_.end())
            this->*member = player->Clip(path->second); // a missing clip is reported by the player
    }
}

void SoundPool::Awake()
{
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
    if (instance_ && instance_.Get() != this) {
        // Start checks this mark, so a copy awaiting destruction does not load clips.
        isCopy_ = true;
        Engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = Engine::MakeRef(this);
    LoadClips();
}

void SoundPool::Start()
{
    // The sound player may have come up after this object woke.
    if (!isCopy_)
        LoadClips();
}

} // namespace Brenso::Game::Manager
