// Two devices in one process over the in-memory pair play 10,000 ticks from random inputs with
// bodies in the world (driven characters, falling crates that come and go); their world checksums
// must be equal at every hundredth tick and the cores must report no mismatch.
#include "SceneTestKit.h"

#include <random>

#include "platform/lockstep/InMemoryCommunicator.h"

using namespace LockstepTest;

namespace {

constexpr uint8_t KeyLeft = 0, KeyRight = 1, KeyJump = 2;

const char* CrateTemplate = R"({"name": "Crate", "components": [{"type": "BoxBody", "fields": {"halfSize": 0.4}}]})";
const char* GroundTemplate =
    R"({"name": "Ground", "components": [{"type": "BoxBody", "fields": {"halfSize": 20.0, "dynamic": false}}]})";
const char* DriverTemplate =
    R"({"name": "Driver", "components": [{"type": "BoxBody", "fields": {"halfSize": 0.5}}, {"type": "Probe"}]})";

// Members are destroyed in reverse, so the core goes before the scene and the link it was built
// on. The callbacks set in Make capture this, so a Device must stay where it is afterwards.
struct Device {
    std::unique_ptr<InMemoryCommunicator> link;
    std::unique_ptr<LockstepScene> scene;
    std::unique_ptr<LockstepCore> core;
    std::mt19937 random;
    std::vector<Engine::GameObject*> crates;

    // link must be set first, as its player id picks the seed and the local player. Both devices
    // run the same steps in the same order, so that their worlds start out alike. crate is
    // captured by reference and has to outlive the ticks.
    void Make(const LockstepConfig& config, const Engine::Template& ground, const Engine::Template& driver,
              const Engine::Template& crate)
    {
        scene = std::make_unique<LockstepScene>(config);
        core = std::make_unique<LockstepCore>(config, *scene, link.get());
        scene->SetCore(core.get());
        // Seeds 7919 and 15838 give the players different inputs that repeat on each run. Only
        // onInput draws from this generator; a draw in onUpdate would differ between the devices
        // and split their worlds.
        random.seed(static_cast<unsigned>(link->LocalPlayerId()) * 7919u);
        for (int id : {1, 2})
            core->AddPlayer({id, "P" + std::to_string(id)}, id == link->LocalPlayerId());

        Engine::GameObject* floor =
            LockstepScene::InstantiateOnly(ground, LockstepScene::Pose{FixedVector3::FromInt(0, -21, 0), {}});
        scene->AddBodies(*floor, LockstepScene::Pose{FixedVector3::FromInt(0, -21, 0), {}});

        // The level: every 40 ticks a crate falls in; the oldest leaves once eight are out.
        auto* level = Engine::GameObject::Create("Level")->AddComponent<Probe>();
        scene->AddSceneBehaviour(level);
        level->onUpdate = [this, &crate](Probe&) {
            // Ticks() counts finished ticks here, so one is added for the tick in progress.
            const int tick = core->Ticks() + 1;
            if (tick % 40 != 0)
                return;
            // Place and angle come from the tick alone, so both devices compute the same crate
            // without a message. x cycles through -4 to 4: tick 40 gives 1 - 4 = -3, tick 320
            // gives 4, tick 360 wraps to -4.
            const FixedVector3 at{FixedNumber::FromInt((tick / 40) % 9 - 4), FixedNumber::FromInt(6),
                                  FixedNumber::Zero};
            crates.push_back(scene->SyncedInstantiate(
                crate, at,
                FixedQuaternion::Euler(FixedNumber::Zero, FixedNumber::Zero, FixedNumber::FromInt(tick % 90)), true));
            // The ninth crate, at tick 360, pushes out the one from tick 40; push_back keeps the
            // oldest in front.
            if (crates.size() > 8) {
                scene->SyncedDestroy(*crates.front());
                crates.erase(crates.begin());
            }
        };

        for (int id : {1, 2}) {
            const LockstepScene::Pose pose{FixedVector3::FromInt(id * 3 - 5, 0, 0), {}};
            Engine::GameObject* character = LockstepScene::InstantiateOnly(driver, pose);
            scene->AddBodies(*character, pose);
            auto behaviours = LockstepScene::BehavioursOf(*character);
            scene->SetOwners(behaviours, {id, "P"});
            scene->AppendPlayerBehaviours(id, behaviours);
            auto* probe = character->GetComponent<Probe>();
            probe->onInput = [this](Probe&) {
                // One draw sets all three keys, pressed or released: a remainder of 0 goes left, 1
                // right, 2 neither, and higher bits jump about once in 11.
                const unsigned r = random();
                LockstepInput::SetKey(KeyLeft, r % 3 == 0);
                LockstepInput::SetKey(KeyRight, r % 3 == 1);
                LockstepInput::SetKey(KeyJump, (r >> 8) % 11 == 0);
            };
            probe->onUpdate = [](Probe& self) {
                Physics::Body* body = self.GetGameObject().GetComponent<BoxBody>()->LockstepBody();
                const FixedNumber push = FixedNumber::FromInt(12);
                if (LockstepInput::GetKey(KeyLeft))
                    body->ApplyForceToCenter({-push, FixedNumber::Zero});
                if (LockstepInput::GetKey(KeyRight))
                    body->ApplyForceToCenter({push, FixedNumber::Zero});
                if (LockstepInput::GetKey(KeyJump))
                    body->ApplyLinearImpulseToCenter({FixedNumber::Zero, FixedNumber::FromInt(3)});
            };
        }
    }
};

class DeterminismHarness : public HeadlessEngine {};

} // namespace

TEST_F(DeterminismHarness, TwoCoresAgreeForTenThousandTicks)
{
    auto ground = MakeTemplate(GroundTemplate);
    auto driver = MakeTemplate(DriverTemplate);
    auto crate = MakeTemplate(CrateTemplate);
    LockstepConfig config;
    auto [a, b] = InMemoryCommunicator::MakePair(1, 2);
    Device devices[2];
    devices[0].link = std::move(a);
    devices[1].link = std::move(b);
    for (Device& d : devices)
        d.Make(config, *ground, *driver, *crate);
    for (Device& d : devices)
        d.core->RunSimulation();
    for (Device& d : devices)
        d.core->Poll();

    constexpr int Ticks = 10000;
    std::vector<std::string> checksums[2];
    std::mt19937 scheduleRandom(42);
    // A turn is wasted when the chosen device must wait for input, so the loop allows twice the
    // 20,000 steps needed. On a stall it runs out and the tick checks below fail instead of the
    // test hanging.
    for (int guard = 0; guard < Ticks * 4; ++guard) {
        if (devices[0].core->Ticks() >= Ticks && devices[1].core->Ticks() >= Ticks)
            break;
        // The devices take turns unevenly, as two machines would.
        Device& d = devices[scheduleRandom() % 2];
        // The tick test comes first so that neither device steps past the end. Recording only
        // after a successful step keeps a device waiting at tick 100 from adding its checksum
        // twice.
        if (d.core->Ticks() < Ticks && d.core->Step()) {
            if (d.core->Ticks() % 100 == 0)
                checksums[&d - devices].push_back(d.scene->WorldChecksum());
        }
        devices[0].core->Poll();
        devices[1].core->Poll();
    }
    ASSERT_EQ(devices[0].core->Ticks(), Ticks);
    ASSERT_EQ(devices[1].core->Ticks(), Ticks);
    ASSERT_EQ(checksums[0].size(), size_t(Ticks / 100));
    for (size_t i = 0; i < checksums[0].size(); ++i)
        ASSERT_EQ(checksums[0][i], checksums[1][i]) << "after tick " << (i + 1) * 100;
    // The world did move: the checksums are not all alike.
    EXPECT_NE(checksums[0].front(), checksums[0].back());
    for (Device& d : devices) {
        // 10000 / 40 = 250 crates fell and 242 were destroyed, so 1 + 2 + 8 = 11 bodies show that
        // the destroyed ones left the physics world too.
        EXPECT_EQ(d.scene->Physics().World().Bodies().size(), 11u) << "ground, two characters, eight crates";
        EXPECT_EQ(d.core->numberFailChecksum, 0);
        EXPECT_TRUE(d.core->ChecksumOk());
    }
}
