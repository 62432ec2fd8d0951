// The level match as the in-level HUD sees it: the shared state it shows and the operations its
// buttons start. The level runtime implements it and registers itself with CameraUI::SetLevel
// while it lives, so the HUD depends on no level code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Brenso::Game::Screens {

class HudLevel {
public:
    virtual ~HudLevel() = default;

    // ---- shared level state
    // 0-based index of the level being played.
    virtual int LevelId() const = 0;
    virtual bool IsReadyFire() const = 0;
    virtual bool IsReadyWater() const = 0;
    virtual int LiveOfRed() const = 0;
    virtual int LiveOfBlue() const = 0;
    // Both doors were reached: the result panel offers the next level.
    virtual bool IsFinishLevel() const = 0;

    // ---- room calls of the match
    // Marks this player ready for the next match.
    virtual void startReady() = 0;
    // Ends the match on both devices as a restart request.
    virtual void RequestRestart() = 0;
    // Sends a chat line to every player (this one included).
    virtual void SendMsgToOthers(const std::string& text) = 0;
    // True follows the characters, false shows the whole level.
    virtual void SetViewMode(bool follow) = 0;

    // ---- the lockstep match
    // The last simulated tick.
    virtual int Ticks() const = 0;
    virtual void SendActionAtTick(int refTick, std::uint8_t code) = 0;
    // Run on the fifth checksum mismatch; registering zeroes the mismatch count.
    virtual void SetOnFailChecksumdDelegate(std::function<void()> callback) = 0;
    virtual void PauseSimulation() = 0;
};

} // namespace Brenso::Game::Screens
