// The ready room "NewReadyRoom": the two players of an online room before a match. Each is shown
// in the fire or the water slot by the role rule; each marks ready and may buy one or two extra
// hearts with gold; once both marks have arrived each device counts down 3 seconds and loads the
// level through the room service. When the master client leaves, the remaining device flips "pl"
// so that it keeps its character, and waits for a new player.
#pragma once

#include <optional>
#include <string>

#include "game/framework/TextMeshObserver.h"
#include "game/rooms/RoomBehaviour.h"
#include "game/services/User.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/toolkit/ToggleButtonGroup.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class ReadyRoomInitialization : public Manager::RoomBehaviour {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    static constexpr const char* SceneName = "NewReadyRoom";
    static constexpr const char* WaitJoin = "Wait other player to join...";
    static constexpr const char* WaitReady = "Wait other play to ready...";
    static constexpr const char* NotEnoughGold = "Not enough gold for this item";
    static constexpr float StatusScale = 0.6f;

    Engine::Ref<Manager::TextMeshObserver> txtBestRegion;
    Engine::Ref<Manager::TextMeshObserver> txtLevel;
    Engine::Ref<Manager::TextMeshObserver> txtGold;
    Engine::Ref<Manager::TextMeshObserver> txtCount;
    ObjectRef btnPlay;
    ObjectRef indicatorPlayer;
    Engine::Ref<Manager::TextMeshObserver> txtFire;
    Engine::Ref<Manager::TextMeshObserver> txtWater;
    ObjectRef goFire;
    ObjectRef goWater;
    ObjectRef btnCheckedFire;
    ObjectRef btnCheckedWater;
    bool isStop = false;
    bool isReadyFire = false;
    bool isReadyWater = false;
    float countDown = 0.0f;
    int levelId = 0;
    std::optional<Manager::User> user;
    // Where the local player's marker stands over the fire and over the water slot (world).
    Engine::Vector3 indicatorFirePosition{-2.7f, 5.3f, 0.0f};
    Engine::Vector3 indicatorWaterPosition{2.7f, 5.3f, 0.0f};

    static void Describe(Engine::FieldSet<ReadyRoomInitialization>& f);

    // ---- buttons
    void OnStartClick(Toolkit::TouchItem* item = nullptr);
    void OnLeftRoomClick(Toolkit::TouchItem* item = nullptr);
    void OnShopClick(Toolkit::TouchItem* item = nullptr);
    void OnChangeItemPlus(Toolkit::ToggleButtonGroup* group);
    // The heart choice once the record has been read again with this gold.
    void ChooseHearts(Toolkit::ToggleButtonGroup* group, int gold);

    // ---- remote calls, from the player who plays that character
    void EmberkidReady();
    void TidelassReady();

    // Tests: talk to this client instead of the game's service.
    void UseRoomClient(Rooms::RoomClient* client) { UseClient(client); }

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const Rooms::Player& player) override;
    void OnPlayerLeftRoom(const Rooms::Player& player) override;
    void OnMasterClientSwitched(const Rooms::Player& newMaster) override;

protected:
    void RegisterReceivers() override;

private:
    void ShowStatus(const std::string& text);
    void PlaceSlots();
    void RunCountdown();
    void OpenShop();
    void ReadGold(std::function<void(const Cloud::DataSnapshot&)> done);
    void RefuseHearts(Toolkit::ToggleButtonGroup* group);
    void WriteHearts(int hearts);

    // This device's character, fixed for the whole stay: a master switch flips "pl" to keep it.
    bool localFire_ = false;
};

} // namespace Brenso::Game::Screens
