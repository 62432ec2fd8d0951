// The single scene-placed holder of the game's sound clips. It plays nothing: callers take a clip
// from Instance() and hand it to the pooled sound player, after checking that the player exists.
// The clips are designer values: each field names a sound resource ("Sound/jump"), loaded in the
// sound player's format when the player exists.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Manager {

class SoundPool : public Engine::Component {
public:
    using Clip = Audio::ClipPtr;

    Clip musicMenu;
    Clip musicInGameDark;
    Clip musicInGameAdventure;
    Clip musicInGameAdventure2;
    Clip musicInGameAdventure3;
    Clip die;
    Clip die2;
    Clip jump;
    Clip jump2;
    Clip diamond;
    Clip finish1;
    Clip pusher;
    Clip lever;
    Clip lightPusher;
    Clip door;
    Clip platform;
    Clip gameOver;
    Clip wind;
    Clip switchPlayer;

    // The clip fields by their designer names, in declared order.
    static const std::array<std::pair<const char*, Clip SoundPool::*>, 19>& ClipFields();
    static void Describe(Engine::FieldSet<SoundPool>& f);

    // The live instance, or null. Never cleared while it lives.
    static SoundPool* Instance() { return instance_.Get(); }

    // Resource path of a clip field as the designer set it.
    void SetClipPath(const std::string& field, std::string resourcePath)
    {
        clipPaths_[field] = std::move(resourcePath);
    }
    // Loads every named clip that is not loaded yet; does nothing without a sound player.
    void LoadClips();

    void Awake() override;
    void Start() override;

private:
    static inline Engine::Ref<SoundPool> instance_;
    std::map<std::string, std::string> clipPaths_;
    bool isCopy_ = false;
};

} // namespace Brenso::Game::Manager
