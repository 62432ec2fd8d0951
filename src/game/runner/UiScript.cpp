/*
 * Reads a UI script from JSON into a list of steps. Load and Parse both go through Read, which
 * hands the elements of "steps" in order to ReadStep; that matches the action word against a table
 * and fills the step's fields according to its kind. Malformed input is reported through the JSON
 * value at fault, and the code after a Fail call relies on it not returning.
 */
#include "game/runner/UiScript.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"

namespace Brenso::Game::Runner {

namespace {

using Kind = UiScript::Step::Kind;

// A kind without its own case in ReadStep takes its value as plain text into target. The array
// size must match the entries, as a spare one would hold a null word.
constexpr std::array<std::pair<const char*, Kind>, 9> StepWords = {{
    {"click", Kind::Click},
    {"wait", Kind::Wait},
    {"wait_scene", Kind::WaitScene},
    {"expect_text", Kind::ExpectText},
    {"expect_active", Kind::ExpectActive},
    {"type", Kind::Type},
    {"key", Kind::Key},
    {"screenshot", Kind::Screenshot},
    {"play", Kind::Play},
}};

// Seconds written as 2 or as 1.5; never negative.
double ReadSeconds(const Json::JsonValue& value)
{
    const double seconds = value.IsInteger() ? static_cast<double>(value.AsInt()) : value.AsDouble();
    if (seconds < 0.0)
        value.Fail("must not be negative");
    return seconds;
}

UiScript::Step ReadStep(const Json::JsonValue& element, const std::filesystem::path& folder)
{
    UiScript::Step step;
    std::vector<std::string> keys = element.Keys();
    const auto timeout = std::find(keys.begin(), keys.end(), "timeout");
    // Kept as a flag because the erase below invalidates the iterator.
    const bool hasTimeout = timeout != keys.end();
    if (hasTimeout)
        keys.erase(timeout);
    // A "click" with a "timeout" leaves one key and passes; a timeout alone leaves none and fails,
    // as do two actions in one step.
    if (keys.size() != 1)
        element.Fail("a step holds one action (and a timeout where it waits)");
    const std::string& word = keys.front();
    const auto known =
        std::find_if(StepWords.begin(), StepWords.end(), [&word](const auto& entry) { return word == entry.first; });
    if (known == StepWords.end())
        element.At(word).Fail("unknown step \"" + word + "\"");
    step.kind = known->second;
    const Json::JsonValue value = element.At(word);
    switch (step.kind) {
    case Kind::Wait:
        step.seconds = ReadSeconds(value);
        break;
    case Kind::ExpectText:
        step.target = value.GetText("object");
        step.text = value.GetText("equals");
        break;
    case Kind::ExpectActive:
        step.target = value.GetText("object");
        step.active = value.GetBool("equals");
        break;
    case Kind::Key: {
        step.target = value.AsText();
        const auto& keys = UiScript::Keys();
        const auto key =
            std::find_if(keys.begin(), keys.end(), [&step](const auto& entry) { return entry.first == step.target; });
        if (key == keys.end())
            value.Fail("unknown key \"" + step.target + "\"");
        // target keeps the key's name and text gets the string it stands for: "Return" gives a
        // line feed.
        step.text = key->second;
        break;
    }
    case Kind::Play:
        // A relative name is taken from the given folder, which Load sets to the script's own, and
        // tidied without touching the disk: folder ui/main with ../common/a.json gives
        // ui/common/a.json.
        step.target = (folder / value.AsText()).lexically_normal().string();
        break;
    default:
        step.target = value.AsText();
        break;
    }
    // A plain wait is not among these: its length is the action's own value, so a timeout beside
    // it is refused rather than ignored.
    const bool waits = step.kind == Kind::WaitScene || step.kind == Kind::Play || UiScript::Retries(step.kind);
    if (hasTimeout && !waits)
        element.At("timeout").Fail("only wait_scene, play, click and expect_* take a timeout");
    if (hasTimeout)
        step.timeout = ReadSeconds(element.At("timeout"));
    return step;
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& UiScript::Keys()
{
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"Escape", "\x1b"}, {"Return", "\n"}, {"Backspace", "\b"}, {"Tab", "\t"}};
    return keys;
}

bool UiScript::Retries(Step::Kind kind)
{
    return kind == Kind::Click || kind == Kind::ExpectText || kind == Kind::ExpectActive;
}

UiScript UiScript::Parse(const std::string& text, const std::string& fileName)
{
    return Read(Json::JsonDocument::Parse(text, fileName));
}

UiScript UiScript::Read(const Json::JsonValue& root, const std::filesystem::path& folder)
{
    UiScript script;
    for (const Json::JsonValue& element : root.At("steps").Elements())
        script.steps.push_back(ReadStep(element, folder));
    return script;
}

UiScript UiScript::Load(const std::string& path)
{
    return Read(Json::JsonDocument::ParseFile(path), std::filesystem::path(path).parent_path());
}

} // namespace Brenso::Game::Runner
