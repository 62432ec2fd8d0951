/*
 * Drives the wait between joining a room and playing in it. Update redraws the two slots from the
 * room's player list each frame and advances the countdown once both ready flags are set. A press
 * on play only sends a remote call; the flags change when that call arrives and its sender has
 * been checked. Heart choices go another way: the gold is read again from the backend, compared
 * with the price, and the result is written to the room's properties under the player's character.
 * The room callbacks reset this state when the partner leaves or the master changes.
 */
#include "game/screens/ReadyRoomInitialization.h"

#include <cmath>

#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/LevelAnalytics.h"
#include "game/screens/LobbyFade.h"
#include "game/screens/MessageArgument.h"
#include "game/screens/ShoppingDialog.h"
#include "game/screens/ShowObject.h"
#include "game/screens/UpperCase.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "game/services/HeartPrice.h"
#include "game/services/UUID.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/lockstep/LockstepConfig.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(ReadyRoomInitialization)

namespace {
using Manager::GameConfig;
using Manager::RoomVocabulary;

void Line(const std::string& text) { Engine::Log::Info("ReadyRoomInitialization " + text); }

void Show(const Engine::Ref<Engine::GameObject>& object, bool show) { ShowObject(object, show); }

void Show(const Engine::Ref<Manager::TextMeshObserver>& label, bool show)
{
    if (Manager::TextMeshObserver* l = label.Get())
        l->GetGameObject().SetActive(show);
}

// Both the first gold read and the later ones use this id, with the device's generated id standing
// in while the settings hold none.
std::string StoredUserId()
{
    std::string userId = Engine::Settings::GetString(GameConfig::UUID_KEY);
    return userId.empty() ? Manager::UUID::generateDeviceUniqueIdentifier(false) : userId;
}
} // namespace

// Only scene references and the two marker positions are described. The ready flags, countdown,
// level and user are runtime state and begin at their header defaults.
void ReadyRoomInitialization::Describe(Engine::FieldSet<ReadyRoomInitialization>& f)
{
    f.Field("txtBestRegion", &ReadyRoomInitialization::txtBestRegion)
        .Field("txtLevel", &ReadyRoomInitialization::txtLevel)
        .Field("txtGold", &ReadyRoomInitialization::txtGold)
        .Field("txtCount", &ReadyRoomInitialization::txtCount)
        .Field("btnPlay", &ReadyRoomInitialization::btnPlay)
        .Field("indicatorPlayer", &ReadyRoomInitialization::indicatorPlayer)
        .Field("txtFire", &ReadyRoomInitialization::txtFire)
        .Field("txtWater", &ReadyRoomInitialization::txtWater)
        .Field("goFire", &ReadyRoomInitialization::goFire)
        .Field("goWater", &ReadyRoomInitialization::goWater)
        .Field("btnCheckedFire", &ReadyRoomInitialization::btnCheckedFire)
        .Field("btnCheckedWater", &ReadyRoomInitialization::btnCheckedWater)
        .Field("indicatorFirePosition", &ReadyRoomInitialization::indicatorFirePosition)
        .Field("indicatorWaterPosition", &ReadyRoomInitialization::indicatorWaterPosition);
}

void ReadyRoomInitialization::Awake()
{
    // Wraps a member handler as a message receiver that unpacks the touch item from the message's
    // argument. The handler pointer is captured by value, since the receiver outlives this call.
    auto item = [this](void (ReadyRoomInitialization::*handler)(Toolkit::TouchItem*)) {
        return
            [this, handler](const std::any& argument) { (this->*handler)(ArgumentAs<Toolkit::TouchItem>(argument)); };
    };
    RegisterMessage("OnStartClick", item(&ReadyRoomInitialization::OnStartClick));
    RegisterMessage("OnLeftRoomClick", item(&ReadyRoomInitialization::OnLeftRoomClick));
    RegisterMessage("OnShopClick", item(&ReadyRoomInitialization::OnShopClick));
    // Registered apart from the others because its argument is a toggle group, not a touch item.
    RegisterMessage("OnChangeItemPlus", [this](const std::any& argument) {
        OnChangeItemPlus(ArgumentAs<Toolkit::ToggleButtonGroup>(argument));
    });
}

void ReadyRoomInitialization::RegisterReceivers()
{
    // A mark counts only from the player who plays that character, as in the level.
    auto mark = [this](bool fire) {
        return [this, fire](const Rooms::CallContext& call, const std::vector<Rooms::Value>&) {
            const Rooms::Room* room = Service().CurrentRoom();
            // Without this check one player's calls could set both marks and start the countdown
            // before the partner is ready. Outside a room there is nobody to check against, so the
            // call is dropped as well.
            if (!room || !RoomVocabulary::PlayerPlays(*room, call.sender, fire)) {
                Engine::Log::Warning(std::string("ReadyRoomInitialization: ") +
                                     (fire ? "EmberkidReady" : "TidelassReady") + " from player " +
                                     std::to_string(call.sender) + ", who does not play that character, is ignored");
                return;
            }
            fire ? EmberkidReady() : TidelassReady();
        };
    };
    Receive(Manager::RemoteCallNames::EmberkidReady, mark(true));
    Receive(Manager::RemoteCallNames::TidelassReady, mark(false));
}

void ReadyRoomInitialization::Start()
{
    Rooms::RoomClient& service = Service();
    Show(btnCheckedFire, false);
    Show(btnCheckedWater, false);
    Show(txtCount, false);
    Show(btnPlay, false);
    // The master starts out waiting, and its play button appears in OnPlayerEnteredRoom. Any other
    // client joins a room that already has its master, so it can mark ready at once.
    if (service.IsMasterClient()) {
        ShowStatus(WaitJoin);
    } else if (Manager::TextMeshObserver* count = txtCount.Get()) {
        count->SetText("");
        count->GetTransform().SetLocalScale({StatusScale, StatusScale, 0.0f});
        Show(btnPlay, true);
    }
    if (Manager::TextMeshObserver* region = txtBestRegion.Get())
        region->SetText("Region: " + UpperCase(Engine::Settings::GetString(GameConfig::REGION_CONNECTION)));
    if (const Rooms::Room* room = service.CurrentRoom()) {
        // Stored now because OnPlayerLeftRoom and WriteHearts need the character later, when the
        // room's master may have changed.
        localFire_ = RoomVocabulary::LocalPlaysFire(service);
        Line(std::string("master: ") + (service.IsMasterClient() ? "True" : "False"));
        if (auto name = room->properties.find(Manager::RoomKeys::Name);
            name != room->properties.end() && name->second.AsText())
            Line("n:" + *name->second.AsText());
        // The room holds the level counted from zero, so a stored 4 is shown as "Level 5". Without
        // a readable level, levelId stays 0 and the label is left alone.
        if (auto level = RoomVocabulary::ReadLevel(room->properties)) {
            levelId = *level;
            if (Manager::TextMeshObserver* label = txtLevel.Get())
                label->SetText("Level " + std::to_string(levelId + 1));
        }
    }
    // The answer comes later. Until then, or if there is no record, user stays empty and the gold
    // label keeps its text.
    ReadGold([this](const Cloud::DataSnapshot& snapshot) {
        if (!snapshot.Exists())
            return;
        user = Manager::User::FromRecord(StoredUserId(), snapshot);
        if (Manager::TextMeshObserver* gold = txtGold.Get())
            gold->SetText(std::to_string(user->gold));
    });
}

void ReadyRoomInitialization::ReadGold(std::function<void(const Cloud::DataSnapshot&)> done)
{
    StartRoutine(Manager::Funcs::GetGoldFromBackend(StoredUserId(), std::move(done)));
}

void ReadyRoomInitialization::ShowStatus(const std::string& text)
{
    Manager::TextMeshObserver* count = txtCount.Get();
    if (!count)
        return;
    count->GetGameObject().SetActive(true);
    // RunCountdown calls this every frame while the text changes about once a second, so the label
    // is set only when it differs.
    if (count->text != text)
        count->SetText(text);
    count->GetTransform().SetLocalScale({StatusScale, StatusScale, 0.0f});
}

void ReadyRoomInitialization::Update()
{
    PlaceSlots();
    RunCountdown();
}

void ReadyRoomInitialization::PlaceSlots()
{
    // Everything is hidden first and then shown again for the players present, so the slot of
    // someone who left empties by itself, and outside a room nothing is shown.
    Show(goFire, false);
    Show(goWater, false);
    Show(indicatorPlayer, false);
    const Rooms::Room* room = Service().CurrentRoom();
    if (!room)
        return;
    const bool masterIsFire = RoomVocabulary::MasterIsFire(room->properties);
    for (const Rooms::Player& player : room->players) {
        const bool fire = RoomVocabulary::PlaysFire(player.isMaster, masterIsFire);
        Show(fire ? goFire : goWater, true);
        if (Manager::TextMeshObserver* name = (fire ? txtFire : txtWater).Get())
            if (name->text != player.nickName)
                name->SetText(player.nickName);
        if (player.isLocal)
            if (Engine::GameObject* marker = indicatorPlayer.Get()) {
                marker->SetActive(true);
                marker->GetTransform().SetPosition(fire ? indicatorFirePosition : indicatorWaterPosition);
            }
    }
}

void ReadyRoomInitialization::RunCountdown()
{
    // isStop is set once the level has been requested; without it the next Update would log the
    // start and load the level again.
    if (!isReadyFire || !isReadyWater || isStop)
        return;
    countDown += Engine::Time::DeltaTime();
    // Whole seconds are shown rounded up: with a wait of three seconds, 0.4 elapsed shows 3, 1.2
    // shows 2, and the frame that reaches 3.0 shows 0 and goes on to load.
    const int left = GameConfig::TIME_TO_START_MATCH - static_cast<int>(std::floor(countDown));
    ShowStatus("Game will start in " + std::to_string(left) + "...");
    if (countDown < static_cast<float>(GameConfig::TIME_TO_START_MATCH))
        return;
    LevelAnalytics::LogLevelStart("Online_" + std::to_string(levelId + 1));
    // Every match runs on the default lockstep settings.
    Lockstep::LockstepConfig::ClearCustom();
    Lockstep::LockstepConfig::SetReplay(Lockstep::ReplayMode::NO_REPLAY);
    // The loading dialog is optional; the level is loaded with or without it.
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->Active(TypeDialog::LoadingGame);
        dialog->ShowLoading();
    }
    Service().LoadScene("Level");
    isStop = true;
}

void ReadyRoomInitialization::OnStartClick(Toolkit::TouchItem*)
{
    // The flags still lack this player's own mark, which is sent below. If neither is set, the
    // partner is still to come; otherwise the text is emptied, as the countdown will soon write
    // its own.
    if (Manager::TextMeshObserver* count = txtCount.Get())
        count->SetText(!isReadyFire && !isReadyWater ? WaitReady : "");
    Show(txtCount, true);
    // Hidden so that the player marks ready only once.
    Show(btnPlay, false);
    // No flag is set here. The receivers from RegisterReceivers set it on arrival, so a player's
    // own mark passes the same check as the partner's.
    Service().Call(RoomVocabulary::LocalPlaysFire(Service()) ? Manager::RemoteCallNames::EmberkidReady
                                                             : Manager::RemoteCallNames::TidelassReady,
                   Rooms::CallTarget::All);
}

void ReadyRoomInitialization::EmberkidReady()
{
    // A repeated call changes nothing: the flag is already set and countDown is not restarted.
    isReadyFire = true;
    Show(btnCheckedFire, true);
}

void ReadyRoomInitialization::TidelassReady()
{
    isReadyWater = true;
    Show(btnCheckedWater, true);
}

void ReadyRoomInitialization::OnLeftRoomClick(Toolkit::TouchItem*)
{
    // Shown while the service leaves the room; OnLeftRoom hides it again and moves on to the room
    // list.
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->Active(TypeDialog::Loading);
        dialog->ShowLoading();
    }
    Service().LeaveRoom();
}

void ReadyRoomInitialization::OnShopClick(Toolkit::TouchItem*) { OpenShop(); }

void ReadyRoomInitialization::OpenShop()
{
    ShoppingDialog* shop = ShoppingDialog::Instance();
    if (!shop)
        return;
    // The shop answers later, when this screen may be gone, so the callback holds a reference it
    // can test instead of a bare this.
    Engine::Ref<ReadyRoomInitialization> self(this);
    shop->OpenOnGoldTab(user, txtGold, {}, [self](const std::optional<Manager::User>& returned) {
        // Replaces the whole user with what the shop returns, which may be empty; later code
        // therefore checks user before using it.
        if (self)
            self->user = returned;
    });
}

void ReadyRoomInitialization::OnChangeItemPlus(Toolkit::ToggleButtonGroup* group)
{
    // The toggle group may be gone by the time the gold arrives; ChooseHearts then receives null
    // and does nothing.
    Engine::Ref<Toolkit::ToggleButtonGroup> chosenBy(group);
    ReadGold([this, chosenBy](const Cloud::DataSnapshot& snapshot) {
        if (!snapshot.Exists())
            return;
        // The choice is judged by the gold read just now, not by the amount loaded in Start, which
        // a purchase may have changed.
        const int gold = Manager::User::FromRecord(StoredUserId(), snapshot).gold;
        if (user)
            user->gold = gold;
        ChooseHearts(chosenBy.Get(), gold);
    });
}

void ReadyRoomInitialization::ChooseHearts(Toolkit::ToggleButtonGroup* group, int gold)
{
    if (!group)
        return;
    // The selection is read when the gold arrives, not when the toggle was pressed, so after quick
    // changes the latest one counts. Index 0 asks for ITEM_PLUS_1 and index 1 for ITEM_PLUS_2. No
    // gold is taken here, only compared.
    switch (group->SelectedIndex()) {
    case 0:
        Line("item 1 gold:" + std::to_string(gold));
        if (Manager::HeartPrice::Affords(gold, GameConfig::ITEM_PLUS_1))
            WriteHearts(GameConfig::ITEM_PLUS_1);
        else
            RefuseHearts(group);
        break;
    case 1:
        if (Manager::HeartPrice::Affords(gold, GameConfig::ITEM_PLUS_2)) {
            WriteHearts(GameConfig::ITEM_PLUS_2);
        } else {
            Line("item 2 gold:" + std::to_string(gold));
            RefuseHearts(group);
        }
        break;
    default:
        // No selection writes nothing: a heart chosen earlier stays in the room.
        break;
    }
}

void ReadyRoomInitialization::RefuseHearts(Toolkit::ToggleButtonGroup* group)
{
    // Clears the toggle so it does not show a choice that was refused. Should this raise another
    // change, index -1 falls into the default case of ChooseHearts and writes nothing.
    group->SetSelectedIndex(-1);
    CommonDialog* dialog = CommonDialog::Instance();
    if (!dialog)
        return;
    dialog->SetTitleAndContent("Alert", NotEnoughGold, "Shop");
    dialog->OnOkAction = [self = Engine::Ref<ReadyRoomInitialization>(this)] {
        if (self)
            self->OpenShop();
        // The actions are cleared after use so that a later dialog does not open the shop from its
        // own OK button.
        if (CommonDialog* open = CommonDialog::Instance())
            open->ClearAllAction();
    };
    dialog->Active(TypeDialog::Notification);
}

void ReadyRoomInitialization::WriteHearts(int hearts)
{
    // The gold answer can arrive after the player has left, hence the room check. The key depends
    // on the character, so the two players' choices do not overwrite each other.
    if (Service().InRoom())
        Service().SetCustomProperties({{RoomVocabulary::ItemsKey(localFire_), Rooms::Value(std::int32_t(hearts))}});
}

void ReadyRoomInitialization::OnLeftRoom()
{
    Line("OnLeftRoom");
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->HideLoading();
    LobbyFade::To(Service(), "NewListRoom");
}

void ReadyRoomInitialization::OnPlayerEnteredRoom(const Rooms::Player& player)
{
    Line("OnPlayerEnteredRoom " + player.nickName);
    // Only the master was left waiting for a partner, so only its status text gives way to the
    // play button.
    if (!Service().IsMasterClient())
        return;
    Show(btnPlay, true);
    Show(txtCount, false);
}

void ReadyRoomInitialization::OnPlayerLeftRoom(const Rooms::Player& player)
{
    Line("OnPlayerLeftRoom " + player.nickName);
    Rooms::RoomClient& service = Service();
    // The hearts the leaver chose leave with them, so the next player of that character neither
    // gets them free nor pays for them.
    const char* leaverKey = RoomVocabulary::ItemsKey(!localFire_);
    if (const Rooms::Room* room = service.CurrentRoom())
        if (auto items = room->properties.find(leaverKey);
            items != room->properties.end() && items->second.AsInt().value_or(0) != 0)
            service.SetCustomProperties({{leaverKey, Rooms::Value(std::int32_t{0})}});
    if (!service.IsMasterClient())
        return;
    // Both marks are dropped, this player's own included, so the next pair has to agree again.
    // Play stays hidden until OnPlayerEnteredRoom shows it.
    Show(btnPlay, false);
    isReadyFire = false;
    isReadyWater = false;
    // A new pair of marks waits its own full three seconds.
    countDown = 0.0f;
    Show(btnCheckedFire, false);
    Show(btnCheckedWater, false);
    ShowStatus(WaitJoin);
}

void ReadyRoomInitialization::OnMasterClientSwitched(const Rooms::Player& newMaster)
{
    Line("OnMasterClientSwitched " + newMaster.nickName);
    Rooms::RoomClient& service = Service();
    // Only the device that has become master writes the flip. It is computed from the room's
    // current properties, so it needs the room to be present.
    if (const Rooms::Room* room = service.CurrentRoom(); room && service.IsMasterClient())
        service.SetCustomProperties(RoomVocabulary::MasterSwitchFlip(room->properties));
}

} // namespace Brenso::Game::Screens
