// Screens get notices and remote calls only while enabled, and a scene load through the service
// delivers what arrived meanwhile to the new scene.
#include "game/rooms/RoomBehaviour.h"
#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomService.h"
#include "game/rooms/RoomVocabulary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/engine/EngineFixture.h"

namespace Brenso::Game::Manager {
namespace {

// Checks how room notices and remote calls reach screens, and what a scene load does to their
// delivery. The probe is a screen that writes down what it receives, each StartLevel call together
// with the scene active at that moment. The fixture writes two empty scenes, loads the first and
// connects the service's client in offline mode, so the tests control all progress through
// RunFrames. Calls go out through the same client that delivers them.
class ScreenProbe : public RoomBehaviour {
public:
    std::vector<std::string> seen;
    void OnJoinedRoom() override { seen.push_back("joined"); }
    void OnRoomPropertiesChanged(const Rooms::Properties& changed) override
    {
        seen.push_back("properties " + Rooms::ToString(changed));
    }

protected:
    void RegisterReceivers() override
    {
        Receive(RemoteCallNames::StartLevel, [this](const Rooms::CallContext&, const std::vector<Rooms::Value>&) {
            seen.push_back("StartLevel in " + Engine::SceneManager::ActiveSceneName());
        });
    }
};

class RoomBehaviourTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The scene files must exist before the load below, and Level before the second test asks
        // for it by name.
        WriteAsset("scenes/Singleplayer.json", R"({"buildIndex": 1, "objects": []})");
        WriteAsset("scenes/Level.json", R"({"buildIndex": 2, "objects": []})");
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Singleplayer"));
        RoomService::Install();
        // Offline mode is set before connecting, so the connection and the rooms made later need
        // no server.
        client().SetOfflineMode(true);
        client().ConnectToRegionMaster("asia");
    }
    void TearDown() override
    {
        // The service is shut down while the engine it was installed in is still up.
        RoomService::Shutdown();
        EngineFixture::TearDown();
    }
    static Rooms::RoomClient& client() { return RoomService::Client(); }
};

TEST_F(RoomBehaviourTest, NoticesAndCallsReachOnlyEnabledScreens)
{
    auto* probe = Engine::GameObject::Create("screen")->AddComponent<ScreenProbe>();
    client().CreateRoom(RoomVocabulary::SinglePlayOptions(3));
    Engine::Application::RunFrames(1, 1.0f / 60);
    EXPECT_EQ(probe->seen, std::vector<std::string>{"joined"});
    client().Call(RemoteCallNames::StartLevel, Rooms::CallTarget::All);
    // No frame runs between the call and this check: with delivery open, an offline call arrives
    // within Call itself.
    EXPECT_EQ(probe->seen.back(), "StartLevel in Singleplayer");

    probe->SetEnabled(false);
    client().Call(RemoteCallNames::StartLevel, Rooms::CallTarget::All);
    client().SetCustomProperties({{RoomKeys::Level, Rooms::Value(4)}});
    Engine::Application::RunFrames(1, 1.0f / 60);
    // Still the two entries from before: neither the call nor the property change reached the
    // disabled screen, even after a frame.
    EXPECT_EQ(probe->seen.size(), 2u);
    probe->SetEnabled(true);
    client().Call(RemoteCallNames::StartLevel, Rooms::CallTarget::All);
    // Only the new call is added. What was sent while the screen was disabled is lost, not
    // delivered later.
    EXPECT_EQ(probe->seen.size(), 3u);
}

TEST_F(RoomBehaviourTest, ASceneLoadDeliversWhatCameMeanwhileToTheNewScene)
{
    client().CreateRoom(RoomVocabulary::SinglePlayOptions(3));
    Engine::Application::RunFrames(1, 1.0f / 60);
    std::vector<std::string> calls;
    // Registered on the client directly and not through a screen, so it does not go away with the
    // objects of the old scene.
    auto receiver = client().AddReceiver(RemoteCallNames::EmberkidReady,
                                         [&](const Rooms::CallContext&, const std::vector<Rooms::Value>&) {
                                             calls.push_back(Engine::SceneManager::ActiveSceneName());
                                         });
    // This only requests the load and holds delivery from now on. The call sent next is queued,
    // where it would otherwise have run at once in the old scene.
    ASSERT_TRUE(client().LoadScene("Level"));
    client().Call(RemoteCallNames::EmberkidReady, Rooms::CallTarget::All);
    EXPECT_TRUE(calls.empty());
    Engine::Application::RunFrames(1, 1.0f / 60); // the load happens in this frame
    EXPECT_TRUE(calls.empty());
    Engine::Application::RunFrames(1, 1.0f / 60); // the new scene has started: delivery resumes
    // The queued call arrives exactly once, and the scene it sees is the new one.
    EXPECT_EQ(calls, std::vector<std::string>{"Level"});
    EXPECT_FALSE(client().IsDeliveryHeld());
}

} // namespace
} // namespace Brenso::Game::Manager
