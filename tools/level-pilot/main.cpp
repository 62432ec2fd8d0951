// level-pilot: a developer's aid for writing a level's winning input script. It plays a level
// headless from a plan of moves that watch the characters (walk to a column, jump, wait until
// landed), prints where both characters stand while it plays, writes the keys it pressed as an
// input script and then replays that script to show that it wins on its own. --online-out also
// writes the two online players' scripts, PREFIX-fire.json and PREFIX-water.json.
//
// Usage: level-pilot LEVEL PLAN [--out SCRIPT] [--online-out PREFIX] [--every N] [--pieces] [--assets DIR]
//        level-pilot LEVEL --replay SCRIPT [--every N] [--pieces] [--assets DIR]
//
// Plan lines (one move each, # starts a comment):
//   fire | water        hand the controls to that character
//   hold KEYS N         hold KEYS (any of L R J, or -) for N ticks
//   wait N              hold nothing for N ticks
//   to COL [TOL]        walk until the character's centre is within TOL (0.2) cells of column COL
//   jump DIR N          jump while holding DIR (L, R or -), then hold DIR; N ticks in all
//   jumpto DIR COL      jump while holding DIR and keep holding it until column COL is passed
//   land [N]            hold nothing until the character stands again (at most N ticks, 90)
//   settle [N]          hold nothing until the character is at rest (at most N ticks, 60)
//   waitpiece I ROW [T] hold nothing until moving piece I (0 = the first listed by --pieces) is
//                       within T (0.2) rows of ROW, at most 900 ticks
//   waitpiececol I COL [T]  the same for the piece's column: a swinging piece within T (0.2) columns
//                       of COL
//   waitangle I DEG [T] [+|-]  hold nothing until moving piece I is turned within T (5) degrees of
//                       DEG, turning the given way (+ anticlockwise) when one is given, at most 900
//                       ticks (a swinging piece whose body stays in place)
//   waitsolid I N       hold nothing until cloud I (0 = the first placed) is solid with at least N
//                       ticks of its state left, at most 900 ticks
//   waitphase P K       hold nothing until the level's tick is K modulo P (a piece on a fixed cycle)
// Positions print in cells: the column from the level's left edge, the row from its top edge.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelBase.h"
#include "game/runner/InputScript.h"
#include "game/runner/LevelRunner.h"
#include "game/runner/ScriptedControls.h"
#include "game/level/LockstepManager.h"
#include "game/model/Cloud.h"
#include "game/model/Player.h"
#include "game/model/Pulley.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"

using namespace Brenso;
using namespace Brenso::Game;
using Game::Level::LevelBase;

namespace {

// How far ahead a walk looks when it lets go of the keys.
constexpr double BRAKE_SECONDS = 0.17;

struct Move {
    std::string verb;
    std::vector<std::string> words;
    int line = 0;
};

struct Keys {
    bool left = false, right = false, jump = false;
    bool operator==(const Keys&) const = default;
};

Keys ParseKeys(const std::string& text)
{
    Keys keys;
    for (char c : text) {
        keys.left |= c == 'L';
        keys.right |= c == 'R';
        keys.jump |= c == 'J';
    }
    return keys;
}

std::vector<Move> ReadPlan(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<Move> plan;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (auto hash = text.find('#'); hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        Move move;
        move.line = number;
        if (!(words >> move.verb))
            continue;
        for (std::string word; words >> word;)
            move.words.push_back(word);
        plan.push_back(move);
    }
    return plan;
}

struct Body {
    double col = 0, row = 0, vx = 0, vy = 0;
    bool alive = false, finished = false, grounded = false, present = false;
};

Model::Player* PlayerOf(LevelBase& level, bool fire)
{
    for (auto& ref : level.refPlayerList)
        if (Engine::GameObject* object = ref.Get())
            if (auto* player = object->GetComponent<Model::Player>(); player && player->isEmberkid == fire)
                return player;
    return nullptr;
}

// Cell coordinates of a world point.
std::pair<double, double> Cells(const LevelBase& level, Physics::PhysicsVector2 p)
{
    const double col = (p.X - level.bottomLeftOfLevel.X).ToDouble() / level.widthBox.ToDouble();
    const double up = (p.Y - level.bottomLeftOfLevel.Y).ToDouble() / level.heightBox.ToDouble();
    return {col, level.groundData.row - up};
}

Body Observe(LevelBase& level, bool fire)
{
    Body seen;
    Model::Player* player = PlayerOf(level, fire);
    if (!player)
        return seen;
    seen.alive = player->alive;
    seen.finished = player->ignoreUpdate;
    seen.grounded = player->allowjump;
    if (player->physicsBody && player->physicsBody->body) {
        const Physics::Body& body = *player->physicsBody->body;
        std::tie(seen.col, seen.row) = Cells(level, body.Position());
        seen.vx = body.LinearVelocity().X.ToDouble() / level.widthBox.ToDouble();
        seen.vy = body.LinearVelocity().Y.ToDouble() / level.heightBox.ToDouble();
        seen.present = true;
    }
    return seen;
}

std::string Describe(const Body& b)
{
    if (!b.present)
        return "gone";
    char text[128];
    std::snprintf(text, sizeof text, "(%.2f, %.2f) v(%.1f, %.1f)%s%s%s", b.col, b.row, b.vx, b.vy,
                  b.alive ? "" : " dead", b.finished ? " in" : "", b.grounded ? " g" : "");
    return text;
}

// The pieces whose bodies move, in placing order.
std::vector<const Physics::Body*> MovingBodies(LevelBase& level)
{
    std::vector<const Physics::Body*> bodies;
    for (Model::BaseObject* piece : level.listOfObj)
        if (piece && piece->physicsBody && piece->physicsBody->body &&
            piece->physicsBody->body->GetType() != Physics::BodyType::Static)
            bodies.push_back(piece->physicsBody->body);
    return bodies;
}

std::string Piece(LevelBase& level, const std::string& name, const Physics::Body& body)
{
    auto [col, row] = Cells(level, body.Position());
    char part[96];
    std::snprintf(part, sizeof part, " %s(%.2f, %.2f a%.0f)", name.c_str(), col, row,
                  body.Angle().ToDouble() * 57.29578);
    return part;
}

std::string Pieces(LevelBase& level)
{
    std::string text;
    for (Model::BaseObject* piece : level.listOfObj) {
        // A pulley has no body of its own: its two weights are what moves.
        if (auto* pulley = dynamic_cast<Model::Pulley*>(piece)) {
            for (Engine::GameObject* weight : {pulley->body1.Get(), pulley->body2.Get()})
                if (auto* component = weight ? weight->GetComponent<Model::PhysicsBodyComponent>() : nullptr;
                    component && component->body)
                    text += Piece(level, weight->Name(), *component->body);
            continue;
        }
        if (!piece || !piece->physicsBody || !piece->physicsBody->body)
            continue;
        const Physics::Body& body = *piece->physicsBody->body;
        if (body.GetType() != Physics::BodyType::Static)
            text += Piece(level, piece->GetGameObject().Name(), body);
    }
    return text;
}

void Trace(LevelBase& level, int tick, const std::string& what, bool pieces)
{
    std::cout << "t" << tick << " " << what << "  F" << Describe(Observe(level, true)) << "  W"
              << Describe(Observe(level, false)) << "  red " << level.collectedRedDiamond << "/"
              << level.totalRedDiamond << " blue " << level.collectedBlueDiamond << "/" << level.totalBlueDiamond
              << (pieces ? Pieces(level) : "") << "\n";
}

// Runs the plan closed-loop: each gathered tick the current move looks at its character and
// chooses the keys; what it chose is kept per script tick.
class Pilot {
public:
    struct Entry {
        Keys keys;
        std::optional<bool> control; // handed to fire (true) or water before this tick
    };

    Pilot(std::vector<Move> plan, int every, bool pieces) : plan_(std::move(plan)), every_(every), pieces_(pieces) {}

    Model::Player::Controls Read()
    {
        LevelBase* level = LevelBase::Instance();
        if (!level || !level->isPlaced)
            return {};
        const int tick = Level::LockstepManager::Ticks() - level->placedTick;
        auto known = entries_.find(tick);
        if (known == entries_.end())
            known = entries_.emplace(tick, Decide(*level, tick)).first;
        if (every_ > 0 && tick % every_ == 0 && (!Done() || tick <= doneTick_ + every_ * 4))
            Trace(*level, tick, Current(), pieces_);
        const Keys& keys = known->second.keys;
        return {keys.right ? 1.0f : keys.left ? -1.0f : 0.0f, keys.jump};
    }

    bool Done() const { return index_ >= plan_.size(); }
    const std::map<int, Entry>& Entries() const { return entries_; }

private:
    std::string Current() const
    {
        if (Done())
            return "[end]";
        std::string text = "[" + std::to_string(plan_[index_].line) + " " + plan_[index_].verb;
        for (const auto& word : plan_[index_].words)
            text += " " + word;
        return text + "]";
    }

    double Number(const Move& move, std::size_t i, double fallback) const
    {
        return i < move.words.size() ? std::stod(move.words[i]) : fallback;
    }

    Entry Decide(LevelBase& level, int tick)
    {
        Entry entry;
        for (int guard = 0; guard < 64 && !Done(); ++guard) {
            const Move& move = plan_[index_];
            if (!started_) {
                started_ = true;
                begun_ = tick;
                Trace(level, tick, Current(), pieces_);
            }
            const int elapsed = tick - begun_;
            const Body me = Observe(level, fire_);
            auto next = [&] {
                ++index_;
                started_ = false;
            };
            if (move.verb == "fire" || move.verb == "water") {
                fire_ = move.verb == "fire";
                entry.control = fire_;
                level.HandleToggle(fire_);
                next();
                continue;
            }
            if (move.verb == "hold" || move.verb == "wait") {
                const bool hold = move.verb == "hold";
                const int n = static_cast<int>(Number(move, hold ? 1 : 0, 1));
                if (elapsed >= n) {
                    next();
                    continue;
                }
                entry.keys = hold ? ParseKeys(move.words.at(0)) : Keys{};
                return entry;
            }
            if (move.verb == "to") {
                // Stops pressing where the braking run would end: the keys act a few ticks late.
                const double target = Number(move, 0, 0), tolerance = Number(move, 1, 0.2);
                const double dx = target - me.col, ahead = target - (me.col + me.vx * BRAKE_SECONDS);
                if (std::abs(dx) <= tolerance || std::abs(ahead) <= tolerance || (ahead > 0) != (dx > 0) ||
                    elapsed > 600) {
                    next();
                    continue;
                }
                entry.keys.right = dx > 0;
                entry.keys.left = dx < 0;
                return entry;
            }
            if (move.verb == "jump" || move.verb == "jumpto") {
                const Keys direction = ParseKeys(move.words.at(0));
                if (move.verb == "jump" ? elapsed >= static_cast<int>(Number(move, 1, 1))
                                        : elapsed > 0 && (direction.right ? me.col >= Number(move, 1, 0)
                                                                          : me.col <= Number(move, 1, 0))) {
                    next();
                    continue;
                }
                if (elapsed > 300) {
                    next();
                    continue;
                }
                entry.keys = direction;
                entry.keys.jump = elapsed == 0;
                return entry;
            }
            if (move.verb == "land" || move.verb == "settle") {
                const bool settle = move.verb == "settle";
                const int limit = static_cast<int>(Number(move, 0, settle ? 60 : 90));
                const bool still = settle ? std::abs(me.vx) < 0.05 && std::abs(me.vy) < 0.05 : me.grounded;
                if ((elapsed > 2 && still) || elapsed >= limit || !me.alive) {
                    next();
                    continue;
                }
                return entry;
            }
            if (move.verb == "waitphase") {
                const int period = std::max(1, static_cast<int>(Number(move, 0, 1)));
                if (tick % period == static_cast<int>(Number(move, 1, 0))) {
                    next();
                    continue;
                }
                return entry;
            }
            if (move.verb == "waitpiece" || move.verb == "waitpiececol") {
                const auto bodies = MovingBodies(level);
                const std::size_t which = static_cast<std::size_t>(Number(move, 0, 0));
                const bool byColumn = move.verb == "waitpiececol";
                double at = -99;
                if (which < bodies.size()) {
                    const auto [col, row] = Cells(level, bodies[which]->Position());
                    at = byColumn ? col : row;
                }
                if (std::abs(at - Number(move, 1, 0)) <= Number(move, 2, 0.2) || elapsed > 900) {
                    next();
                    continue;
                }
                return entry;
            }
            if (move.verb == "waitangle") {
                const auto bodies = MovingBodies(level);
                const std::size_t which = static_cast<std::size_t>(Number(move, 0, 0));
                const double degrees = which < bodies.size() ? bodies[which]->Angle().ToDouble() * 57.29578 : 1e9;
                const double turning = which < bodies.size() ? bodies[which]->AngularVelocity().ToDouble() : 0.0;
                const std::string way = move.words.size() > 3 ? move.words[3] : "";
                const bool wayMatches = way.empty() || (way == "+" ? turning > 0 : turning < 0);
                if ((wayMatches && std::abs(degrees - Number(move, 1, 0)) <= Number(move, 2, 5)) || elapsed > 900) {
                    next();
                    continue;
                }
                return entry;
            }
            if (move.verb == "waitsolid") {
                std::vector<const Model::Cloud*> clouds;
                for (Model::BaseObject* piece : level.listOfObj)
                    if (auto* cloud = dynamic_cast<const Model::Cloud*>(piece))
                        clouds.push_back(cloud);
                const std::size_t which = static_cast<std::size_t>(Number(move, 0, 0));
                const Model::Cloud* cloud = which < clouds.size() ? clouds[which] : nullptr;
                if ((cloud && cloud->currentState && cloud->durationState - cloud->count >= Number(move, 1, 0)) ||
                    elapsed > 900) {
                    next();
                    continue;
                }
                return entry;
            }
            std::cerr << "plan line " << move.line << ": unknown move \"" << move.verb << "\"\n";
            next();
        }
        if (Done() && doneTick_ == NOT_DONE)
            doneTick_ = tick;
        return entry;
    }

    std::vector<Move> plan_;
    int every_;
    bool pieces_;
    std::size_t index_ = 0;
    bool started_ = false;
    int begun_ = 0;
    bool fire_ = true;
    static constexpr int NOT_DONE = 1 << 30;
    int doneTick_ = NOT_DONE;
    std::map<int, Entry> entries_;
};

// The entries as input-script steps: a new step wherever the keys change or the control is handed
// over. With player set, one online player's script: that character's keys while it had the controls,
// nothing while the other had them, and no hand-overs.
std::string ScriptOf(const std::map<int, Pilot::Entry>& played, std::optional<bool> player = std::nullopt)
{
    std::map<int, Pilot::Entry> entries = played;
    bool fire = true;
    for (auto& [tick, entry] : entries) {
        if (entry.control)
            fire = *entry.control;
        if (player) {
            entry.control.reset();
            if (fire != *player)
                entry.keys = Keys{};
        }
    }
    struct Step {
        int ticks = 0;
        Keys keys;
        std::optional<bool> control;
    };
    std::vector<Step> steps;
    int expected = 0;
    for (const auto& [tick, entry] : entries) {
        if (steps.empty() && tick > 0) {
            steps.push_back({tick, Keys{}, std::nullopt});
            expected = tick;
        }
        // A tick no gather asked for keeps the keys before it, as the script reader does.
        const int gap = tick - expected;
        if (gap > 0 && !steps.empty())
            steps.back().ticks += gap;
        expected = tick + 1;
        if (steps.empty() || entry.control || !(entry.keys == steps.back().keys))
            steps.push_back({0, entry.keys, entry.control});
        steps.back().ticks += 1;
    }
    // After the last step no key is held anyway.
    while (!steps.empty() && steps.back().keys == Keys{} && !steps.back().control)
        steps.pop_back();
    std::ostringstream out;
    out << "{\n \"steps\": [\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        std::string keys = std::string(s.keys.left ? "L" : "") + (s.keys.right ? "R" : "") + (s.keys.jump ? "J" : "");
        out << "  {\"ticks\": " << s.ticks << ", \"keys\": \"" << keys << "\"";
        if (s.control)
            out << ", \"control\": \"" << (*s.control ? "fire" : "water") << "\"";
        out << "}" << (i + 1 < steps.size() ? "," : "") << "\n";
    }
    out << " ]\n}\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        std::cerr << "usage: level-pilot LEVEL PLAN [--out SCRIPT] [--every N] [--pieces] [--assets DIR]\n"
                     "       level-pilot LEVEL --replay SCRIPT [--every N] [--pieces] [--assets DIR]\n";
        return 2;
    }
    Runner::LevelRunOptions options;
    options.level = std::stoi(args[0]);
    options.maxTicks = 4000;
    std::string plan, out, replay, online;
    int every = 0;
    bool pieces = false;
    std::vector<std::filesystem::path> roots;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--online-out" && i + 1 < args.size())
            online = args[++i];
        else if (args[i] == "--replay" && i + 1 < args.size())
            replay = args[++i];
        else if (args[i] == "--every" && i + 1 < args.size())
            every = std::stoi(args[++i]);
        else if (args[i] == "--max-ticks" && i + 1 < args.size())
            options.maxTicks = std::stoi(args[++i]);
        else if (args[i] == "--assets" && i + 1 < args.size())
            roots.push_back(args[++i]);
        else if (args[i] == "--pieces")
            pieces = true;
        else
            plan = args[i];
    }
    roots.push_back(BRENSO_ASSETS_DIR);
    roots.push_back(BRENSO_GENERATED_ASSETS_DIR);
    options.assetRoots = roots;

    Runner::LevelRunResult result;
    if (!replay.empty()) {
        // The script alone, traced through a control source that reads it as the game does.
        Runner::InputScript script = Runner::InputScript::Load(replay);
        Runner::ScriptedControls controls(script, true);
        Model::Player::SetControlSource([&] {
            const Model::Player::Controls keys = controls.Read();
            if (LevelBase* level = LevelBase::Instance(); level && level->isPlaced && every > 0) {
                const int tick = Level::LockstepManager::Ticks() - level->placedTick;
                if (tick % every == 0)
                    Trace(*level, tick, "", pieces);
            }
            return keys;
        });
        if (Runner::LevelRunner::Run(options, std::cout, std::cerr, &result) != 0)
            return 2;
        return result.outcome == "win" ? 0 : 1;
    }

    Pilot pilot(ReadPlan(plan), every, pieces);
    Model::Player::SetControlSource([&pilot] { return pilot.Read(); });
    if (Runner::LevelRunner::Run(options, std::cout, std::cerr, &result) != 0)
        return 2;
    if (LevelBase* level = LevelBase::Instance())
        Trace(*level, result.tick, "[stopped]", pieces);
    const std::string script = ScriptOf(pilot.Entries());
    if (out.empty())
        return result.outcome == "win" ? 0 : 1;
    std::ofstream(out) << script;
    if (!online.empty()) {
        std::ofstream(online + "-fire.json") << ScriptOf(pilot.Entries(), true);
        std::ofstream(online + "-water.json") << ScriptOf(pilot.Entries(), false);
    }

    // The written script on its own must reach the same end.
    options.inputs = out;
    Runner::LevelRunResult again;
    if (Runner::LevelRunner::Run(options, std::cout, std::cerr, &again) != 0)
        return 2;
    if (again.outcome != result.outcome || again.checksum != result.checksum)
        std::cout << "replay differs from the pilot's run\n";
    return again.outcome == "win" ? 0 : 1;
}
