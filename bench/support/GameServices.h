// The services the game starts before it plays a level headless (engine, render system, touch
// controls, sound player, the common dialog in its loading mode), for benchmarks that play levels
// as the game does. Shut down when it goes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/audio/SoundPlayer.h"

namespace Brenso::Bench {

class GameServices {
public:
    GameServices();
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Seconds the start took.
    double StartUpSeconds() const { return startUpSeconds_; }

    // The replay of a level in the source tree, if it has one.
    static std::optional<std::filesystem::path> Replay(int level);

private:
    std::filesystem::path data_;
    std::unique_ptr<Audio::SoundPlayer> sound_;
    double startUpSeconds_ = 0;
};

} // namespace Brenso::Bench
