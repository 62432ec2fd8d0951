// UiScript: a script of user actions for a run of the whole game, played through the same input
// path as a mouse or a touch:
//   {"steps": [{"wait_scene": "NewMain", "timeout": 20}, {"click": "BtnSingleplayer"}, {"wait": 1.5},
//              {"expect_text": {"object": "TxtGold", "equals": "100"}},
//              {"expect_active": {"object": "PanelShop", "equals": true}}, {"type": "Player42"},
//              {"key": "Escape"}, {"screenshot": "menu.png"}, {"play": "../replays/level1.json"}]}
// Objects are named by their name, or by a path of names from the scene root ("CameraUI/Center/
// holderPause") where the name alone is not unique, "Name[n]" for the n-th of objects that share a
// name. "wait" and the timeouts are game seconds. A click or an expectation with a timeout is tried
// every frame until it holds, for what comes from another process (a room in the list, a notice). A level input script that "play" names is found
// beside the script (a relative path starts at the script's folder); a screenshot is written where
// the game runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/JsonValue.h"

namespace Brenso::Game::Runner {

struct UiScript {
    struct Step {
        enum class Kind { Click, Wait, WaitScene, ExpectText, ExpectActive, Type, Key, Screenshot, Play };
        Kind kind = Kind::Wait;
        std::string target;            // click, expect_*: the object; wait_scene: the scene; key: its name;
                                       // type: the text; screenshot, play: the file
        std::string text;              // expect_text: the text the label must show; key: what the key types
        bool active = false;           // expect_active: the state the object must be in
        double seconds = 0.0;          // wait: how long
        std::optional<double> timeout; // wait_scene, play, click, expect_*: when to give up
    };
    std::vector<Step> steps;

    // The keys a "key" step can press, with what each types into the toolkit's input (as the
    // window's keyboard does: escape 27, return '\n', backspace '\b', tab '\t').
    static const std::vector<std::pair<std::string, std::string>>& Keys();
    // The steps that a timeout makes wait until they hold.
    static bool Retries(Step::Kind kind);

    // Throws Json::JsonError naming the file and the step.
    static UiScript Parse(const std::string& text, const std::string& fileName);
    static UiScript Load(const std::string& path);
    // `folder`: where the relative paths of "play" steps start.
    static UiScript Read(const Json::JsonValue& root, const std::filesystem::path& folder = {});
};

} // namespace Brenso::Game::Runner
