// UiScriptRunner: runs the whole game (GameStart) and plays a script of user actions (UiScript)
// through the toolkit's input, as a mouse, a touch or the keyboard would reach the screens. It
// ends with one JSON line:
//   {"scene":"NewMain","steps":9,"failed":null}
//   {"scene":"Level","steps":2,"failed":{"step":3,"why":"\"btnPause\" is covered by \"holderGuide\""}}
// where "steps" counts the steps that held and "failed"."step" counts from 1 (0: the script could
// not be read or the game did not start). Headless it runs as fast as it can, an online match no
// faster than the room service takes its messages. Each level that ends on the way writes its result
// line as the level runners do ({"level":1,"outcome":"win",...,"checksum":...}), so that the two
// players of a match can be compared.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "game/runner/FrameClock.h"
#include "game/runner/GameOptions.h"
#include "game/runner/UiScript.h"

namespace Brenso::Game::Runner {

class UiScriptRunner {
public:
    // Exit code: 0 when every step held, 1 when one failed, 2 when the script cannot be read.
    static int Run(const GameOptions& options, std::ostream& out, std::ostream& errors);

private:
    using Step = UiScript::Step;
    using Failure = std::optional<std::string>; // why a step failed

    UiScriptRunner(bool headless, std::ostream& out, std::ostream& errors)
        : headless_(headless), out_(out), errors_(errors), clock_(headless)
    {}

    // A step with a timeout where it retries is tried every frame until it holds.
    Failure Play(const Step& step);
    Failure PlayOnce(const Step& step);
    Failure Click(const Step& step);
    Failure Wait(const Step& step);
    Failure WaitScene(const Step& step);
    Failure ExpectText(const Step& step);
    Failure ExpectActive(const Step& step);
    Failure Type(const Step& step);
    Failure Key(const Step& step);
    Failure Screenshot(const Step& step);
    Failure PlayLevel(const Step& step);
    // One frame of the game; false once it has quit.
    bool NextFrame();
    // Writes the level's result line once when it has ended.
    void ReportLevelEnd();

    bool headless_;
    std::ostream& out_;
    std::ostream& errors_;
    FrameClock clock_;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool endReported_ = false;
};

} // namespace Brenso::Game::Runner
