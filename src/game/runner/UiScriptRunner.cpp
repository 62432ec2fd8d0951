#include "game/runner/UiScriptRunner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <ostream>
#include <thread>

#include "game/framework/Veilmaster.h"
#include "game/level/LevelBase.h"
#include "game/level/LockstepManager.h"
#include "game/model/Player.h"
#include "game/rooms/MatchRoom.h"
#include "game/runner/GameStart.h"
#include "game/runner/InputScript.h"
#include "game/runner/LevelRunResult.h"
#include "game/runner/ScriptedControls.h"
#include "game/runner/SceneObjectLookup.h"
#include "game/framework/TextInputField.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/JsonError.h"
#include "platform/rooms/Limits.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Runner {

namespace {

using Kind = UiScript::Step::Kind;

// The pointer the script's clicks use: the first finger of a touch screen.
constexpr int TouchPointer = 1;
// Game seconds a wait for a scene gives it when the script names no timeout, and those a level
// input script gets beyond its own length.
constexpr double SceneTimeout = 30.0;
constexpr double PlayMargin = 30.0;
// The shortest frame of an online match headless: one tick a frame at half the service's message
// rate, room to spare for the other messages.
constexpr auto OnlineFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(2.0 / Rooms::Limits::MessagesPerSecond));

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ResultLine(int held, std::optional<std::pair<int, std::string>> failed)
{
    nlohmann::ordered_json line;
    line["scene"] = Engine::SceneManager::ActiveSceneName();
    line["steps"] = held;
    line["failed"] = nullptr;
    if (failed)
        line["failed"] = {{"step", failed->first}, {"why", failed->second}};
    return line.dump();
}

// A scene change is under way: a load is pending or the director runs a transition.
bool TransitionRunning()
{
    if (Engine::SceneManager::IsLoadPending())
        return true;
    for (const Transition::Veilmaster* director : Engine::FindObjectsOfType<Transition::Veilmaster>(true))
        if (director->_veilmasterDelegate)
            return true;
    return false;
}

// A timeout passes once both its game time and its wall time have: headless the game runs ahead of
// the wall clock, and what the scenes wait for (loads, the cloud store) comes in wall time.
class Deadline {
public:
    Deadline(const FrameClock& clock, double seconds)
        : game_(clock.Seconds() + seconds),
          wall_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)))
    {}
    bool Passed(const FrameClock& clock) const
    {
        return clock.Seconds() >= game_ && std::chrono::steady_clock::now() >= wall_;
    }

private:
    double game_;
    std::chrono::steady_clock::time_point wall_;
};

// The named object, active in the scene; else why not.
Engine::GameObject* ShownObject(const std::string& name, std::string& why)
{
    Engine::GameObject* object = SceneObjectLookup::Find(name, why);
    if (object && !object->ActiveInHierarchy()) {
        why = Quoted(name) + " is inactive";
        return nullptr;
    }
    return object;
}

} // namespace

int UiScriptRunner::Run(const GameOptions& options, std::ostream& out, std::ostream& errors)
{
    UiScript script;
    try {
        script = UiScript::Load(options.uiScript->string());
    } catch (const Json::JsonError& error) {
        errors << error.what() << "\n";
        out << ResultLine(0, std::make_pair(0, std::string(error.what()))) << std::endl;
        return 2;
    }
    if (std::optional<std::string> why = GameStart::Begin(options)) {
        errors << *why << "\n";
        out << ResultLine(0, std::make_pair(0, *why)) << std::endl;
        return 1;
    }

    UiScriptRunner runner(Engine::Application::IsHeadless(), out, errors);
    int held = 0;
    for (const Step& step : script.steps) {
        Failure failure = Engine::Application::IsQuitting() ? Failure("the game has quit") : runner.Play(step);
        if (failure) {
            errors << "step " << held + 1 << ": " << *failure << "\n";
            out << ResultLine(held, std::make_pair(held + 1, *failure)) << std::endl;
            return 1;
        }
        ++held;
    }
    out << ResultLine(held, std::nullopt) << std::endl;
    return 0;
}

UiScriptRunner::Failure UiScriptRunner::Play(const Step& step)
{
    if (!step.timeout || !UiScript::Retries(step.kind))
        return PlayOnce(step);
    const Deadline deadline(clock_, *step.timeout);
    for (;;) {
        Failure failure = PlayOnce(step);
        if (!failure || deadline.Passed(clock_))
            return failure;
        if (!NextFrame())
            return std::string("the game has quit");
    }
}

UiScriptRunner::Failure UiScriptRunner::PlayOnce(const Step& step)
{
    switch (step.kind) {
    case Kind::Click:
        return Click(step);
    case Kind::Wait:
        return Wait(step);
    case Kind::WaitScene:
        return WaitScene(step);
    case Kind::ExpectText:
        return ExpectText(step);
    case Kind::ExpectActive:
        return ExpectActive(step);
    case Kind::Type:
        return Type(step);
    case Kind::Key:
        return Key(step);
    case Kind::Screenshot:
        return Screenshot(step);
    case Kind::Play:
        return PlayLevel(step);
    }
    return std::nullopt;
}

bool UiScriptRunner::NextFrame()
{
    // The room service drops what a player sends beyond its message rate, and every tick of an
    // online match sends a message: headless, such a match runs no faster than that allows.
    if (headless_ && Level::LockstepManager::Instance() && !Manager::MatchRoom::IsSinglePlay())
        std::this_thread::sleep_until(lastFrame_ + OnlineFrame);
    lastFrame_ = std::chrono::steady_clock::now();
    clock_.Frame();
    ReportLevelEnd();
    return !Engine::Application::IsQuitting();
}

// The simulation stops at the level's end, at the same tick on every device of the match.
void UiScriptRunner::ReportLevelEnd()
{
    const Level::LevelBase* level = Level::LevelBase::Instance();
    const bool ended = level && level->isEnded;
    if (ended && !endReported_)
        out_ << LevelRunResult::Current(0).Json() << std::endl;
    endReported_ = ended;
}

// Presses and releases at the centre of the object's touch item, as a finger would, once the item
// is what a touch there reaches.
UiScriptRunner::Failure UiScriptRunner::Click(const Step& step)
{
    std::string why;
    Engine::GameObject* object = ShownObject(step.target, why);
    if (!object)
        return why;
    Toolkit::TouchItem* item = object->GetComponent<Toolkit::TouchItem>();
    if (!item || !item->Enabled())
        return Quoted(step.target) + " has no enabled touch item";
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (!input)
        return std::string("the scene has no input manager");
    Render::Camera* camera = input->UICameraFor(*object);
    const Engine::Rect area = item->WorldHitRect();
    if (!camera || area.width <= 0.0f || area.height <= 0.0f)
        return Quoted(step.target) + " is not on the screen";
    const Engine::Vector2 centre = area.Center();
    const Engine::Vector3 screen =
        camera->WorldToScreenPoint({centre.x, centre.y, object->GetTransform().Position().z});
    const Engine::Vector2 at{screen.x, screen.y};
    if (at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(Engine::Application::ScreenWidth()) ||
        at.y >= static_cast<float>(Engine::Application::ScreenHeight()))
        return Quoted(step.target) + " is not on the screen";
    if (Toolkit::TouchItem* hit = input->HitTest(at); hit != item)
        return Quoted(step.target) + " is covered by " +
               (hit ? Quoted(hit->GetGameObject().Name()) : std::string("nothing that takes a touch"));
    input->PointerDown(TouchPointer, at);
    if (!NextFrame())
        return std::nullopt;
    input->PointerUp(TouchPointer, at);
    NextFrame();
    return std::nullopt;
}

// Headless too a wait lasts its span of wall time as well: the game's service threads (the cloud
// store, the ads) answer in wall time, and a script waits to give them that.
UiScriptRunner::Failure UiScriptRunner::Wait(const Step& step)
{
    const double start = clock_.Seconds();
    const auto wallStart = std::chrono::steady_clock::now();
    while (clock_.Seconds() < start + step.seconds) {
        std::this_thread::sleep_until(wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(clock_.Seconds() - start)));
        if (!NextFrame())
            return std::string("the game has quit");
    }
    return std::nullopt;
}

UiScriptRunner::Failure UiScriptRunner::WaitScene(const Step& step)
{
    const double timeout = step.timeout.value_or(SceneTimeout);
    const Deadline deadline(clock_, timeout);
    while (Engine::SceneManager::ActiveSceneName() != step.target || TransitionRunning()) {
        if (deadline.Passed(clock_)) {
            const std::string& active = Engine::SceneManager::ActiveSceneName();
            return Quoted(step.target) + " is not shown after " + nlohmann::json(timeout).dump() + " s (" +
                   (active == step.target ? "its transition goes on" : "the scene is " + Quoted(active)) + ")";
        }
        if (!NextFrame())
            return std::string("the game has quit");
    }
    return std::nullopt;
}

UiScriptRunner::Failure UiScriptRunner::ExpectText(const Step& step)
{
    std::string why;
    Engine::GameObject* object = ShownObject(step.target, why);
    if (!object)
        return why;
    const Toolkit::TextMesh* label = object->GetComponent<Toolkit::TextMesh>();
    if (!label)
        return Quoted(step.target) + " is no label";
    if (label->Text() != step.text)
        return Quoted(step.target) + " shows " + nlohmann::json(label->Text()).dump() + ", not " +
               nlohmann::json(step.text).dump();
    return std::nullopt;
}

UiScriptRunner::Failure UiScriptRunner::ExpectActive(const Step& step)
{
    std::string why;
    const Engine::GameObject* object = SceneObjectLookup::Find(step.target, why);
    if (!object)
        return why;
    if (object->ActiveInHierarchy() != step.active)
        return Quoted(step.target) + (step.active ? " is inactive" : " is active");
    return std::nullopt;
}

UiScriptRunner::Failure UiScriptRunner::Type(const Step& step)
{
    const auto fields = Engine::FindObjectsOfType<Utils::TextInputField>();
    if (std::none_of(fields.begin(), fields.end(), [](const Utils::TextInputField* f) { return f->IsFocus(); }))
        return std::string("no text field has the focus");
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (!input)
        return std::string("the scene has no input manager");
    input->TypeText(step.target);
    NextFrame();
    return std::nullopt;
}

UiScriptRunner::Failure UiScriptRunner::Key(const Step& step)
{
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (!input)
        return std::string("the scene has no input manager");
    input->TypeText(step.text);
    NextFrame();
    return std::nullopt;
}

UiScriptRunner::Failure UiScriptRunner::Screenshot(const Step& step)
{
    if (headless_) {
        errors_ << "screenshot " << step.target << ": skipped, the game runs without a window\n";
        return std::nullopt;
    }
    Render::RenderSystem& render = Render::RenderSystem::Instance();
    render.RequestScreenshot(step.target, 1, false);
    NextFrame();
    if (!render.ScreenshotWritten())
        return "cannot write " + Quoted(step.target);
    return std::nullopt;
}

// Hands the level input script to the running level as the local player's controls, until the
// script has played out or the level has ended.
UiScriptRunner::Failure UiScriptRunner::PlayLevel(const Step& step)
{
    if (!Level::LevelBase::Instance())
        return std::string("no level is running");
    InputScript script;
    try {
        script = InputScript::Load(step.target);
    } catch (const Json::JsonError& error) {
        return std::string(error.what());
    }
    const int length = std::accumulate(script.steps.begin(), script.steps.end(), 0,
                                       [](int ticks, const InputScript::Step& s) { return ticks + s.ticks; });
    const double tickSeconds = Level::LockstepManager::DeltaTime().ToDouble();
    const double timeout = step.timeout.value_or(length * tickSeconds + PlayMargin);
    const Deadline deadline(clock_, timeout);

    ScriptedControls controls(script, Manager::MatchRoom::IsSinglePlay());
    const int handedAt = Level::LockstepManager::Ticks();
    controls.StartNoEarlierThan(handedAt);
    Model::Player::SetControlSource([&controls] { return controls.Read(); });
    Failure failure;
    for (;;) {
        const Level::LevelBase* level = Level::LevelBase::Instance();
        if (!level) {
            failure = "the level scene went away";
            break;
        }
        const int played = Level::LockstepManager::Ticks() - std::max(level->placedTick, handedAt);
        if (level->isEnded || (level->isPlaced && played >= length))
            break;
        if (deadline.Passed(clock_)) {
            failure = Quoted(step.target) + " did not play out within " + nlohmann::json(timeout).dump() + " s";
            break;
        }
        if (!NextFrame()) {
            failure = "the game has quit";
            break;
        }
    }
    // The player lets go of the keys.
    Model::Player::SetControlSource(nullptr);
    return failure;
}

} // namespace Brenso::Game::Runner
