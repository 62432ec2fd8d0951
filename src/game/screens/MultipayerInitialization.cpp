/*
 * Carries the player from the name server to a ready room as a chain of service notices, each
 * handler starting the next step. StartSequence connects, the region list starts the ping routine,
 * and quick play goes on through master server, lobby and random room. The steps share the setting
 * REGION_CONNECTION: pings and row clicks write it, and quick play reads it to choose where to
 * connect. They also share one CommonDialog, whose OnOkAction holds a single follow-up, so a step
 * that sets it replaces what the step before had left there.
 */
#include "game/screens/MultipayerInitialization.h"

#include "game/framework/ResourceManager.h"
#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomService.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/LobbyFade.h"
#include "game/screens/MessageArgument.h"
#include "game/screens/RegionPings.h"
#include "game/screens/ShowObject.h"
#include "game/screens/UpperCase.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"
#include "platform/render/SortingLayers.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(MultipayerInitialization)

namespace {
using Engine::Log;
using Manager::GameConfig;
constexpr const char* LogPrefix = "MultipayerInitialization ";
// Above every menu sprite while the guide points at the region button.
constexpr const char* GuideSortingLayer = "UI";

std::string Flag(bool value) { return value ? "True" : "False"; }

void Line(const std::string& text) { Log::Info(std::string(LogPrefix) + text); }
} // namespace

void MultipayerInitialization::Describe(Engine::FieldSet<MultipayerInitialization>& f)
{
    f.Field("labelUserAlias", &MultipayerInitialization::labelUserAlias)
        .Field("txtBestRegion", &MultipayerInitialization::txtBestRegion)
        .Field("regionHolder", &MultipayerInitialization::regionHolder)
        .Field("regionList", &MultipayerInitialization::regionList)
        .Field("gObjMaskCover", &MultipayerInitialization::gObjMaskCover)
        .Field("btnRegionSwitch", &MultipayerInitialization::btnRegionSwitch)
        .Field("gObjGuideNote", &MultipayerInitialization::gObjGuideNote)
        .Field("gObjHand", &MultipayerInitialization::gObjHand)
        .Field("handOffset", &MultipayerInitialization::handOffset);
}

void MultipayerInitialization::Awake()
{
    // Define is given the whole list, so the present names are read first and the new one goes
    // last, which keeps their order. The Exists test stops a second visit from adding the name
    // again.
    if (!Render::SortingLayers::Exists(GuideSortingLayer)) {
        std::vector<std::string> layers = Render::SortingLayers::Names();
        layers.push_back(GuideSortingLayer);
        Render::SortingLayers::Define(layers);
    }
    // Adapts a member handler to the message signature. ArgumentAs yields null when the message
    // carried no TouchItem, so a handler that uses its item has to accept null. The lambda keeps a
    // plain this and is valid only as long as the component lives.
    auto item = [this](void (MultipayerInitialization::*handler)(Toolkit::TouchItem*)) {
        return
            [this, handler](const std::any& argument) { (this->*handler)(ArgumentAs<Toolkit::TouchItem>(argument)); };
    };
    // The buttons find their handlers by these strings, so renaming a method here does not rename
    // the message that a button sends.
    RegisterMessage("OnQuickPlayClick", item(&MultipayerInitialization::OnQuickPlayClick));
    RegisterMessage("OnVsWorldClick", item(&MultipayerInitialization::OnVsWorldClick));
    RegisterMessage("OnDisconnectClick", item(&MultipayerInitialization::OnDisconnectClick));
    RegisterMessage("OnRegionChoiceClick", item(&MultipayerInitialization::OnRegionChoiceClick));
    RegisterMessage("OnRegionClick", item(&MultipayerInitialization::OnRegionClick));
    RegisterMessage("OnCloseRegionClick", item(&MultipayerInitialization::OnCloseRegionClick));
    RegisterMessage("OnReloadPingRegions", item(&MultipayerInitialization::OnReloadPingRegions));
}

void MultipayerInitialization::Start() { StartSequence(); }

// Runs from Start and again from the OK action after a failed connect, so its steps have to stand
// being repeated on the same screen.
void MultipayerInitialization::StartSequence()
{
    Rooms::RoomClient& service = Service();
    // Single play may have left the client in offline mode, which has no name server to connect
    // to, so this precedes the connection test.
    service.SetOfflineMode(false);
    if (Manager::TextMeshObserver* label = labelUserAlias.Get())
        label->SetText("Hello, " + Engine::Settings::GetString(GameConfig::USER_ALIAS));
    CommonDialog* dialog = CommonDialog::Instance();
    if (dialog) {
        dialog->Active(TypeDialog::Loading);
        dialog->Deactive();
    }
    Line("connected: " + Flag(service.IsConnected()));
    // A client that is still connected skips this block: no new region list is requested here, and
    // the region stored earlier is simply shown below.
    if (!service.IsConnected()) {
        service.Settings().crcCheck = true;
        service.Settings().appId = Manager::RoomService::ApplicationId;
        service.Settings().gameVersion = GameConfig::GAME_VERSION;
        service.ConnectToNameServer();
        if (dialog) {
            dialog->ClearAllAction();
            dialog->Active(TypeDialog::Loading);
            dialog->ShowLoading();
        }
    }
    // Empty as long as no region has been stored; the label then keeps the text it has.
    const std::string region = Engine::Settings::GetString(GameConfig::REGION_CONNECTION);
    if (!region.empty())
        if (Manager::TextMeshObserver* best = txtBestRegion.Get())
            best->SetText(UpperCase(region));
}

void MultipayerInitialization::OnRegionListReceived(const std::vector<Rooms::Region>& regions)
{
    Line("OnRegionListReceived " + std::to_string(regions.size()));
    // The received list only supplies the count for the log. The routine takes its regions from
    // the service, which is why the reload button can start the same routine without a list.
    StartRoutine(PingAvailableRegionsRoutine());
}

Engine::Routine MultipayerInitialization::PingAvailableRegionsRoutine()
{
    // The pings may finish after the screen is gone, so the callback holds a Ref and tests it
    // before touching the component. The OK action stored inside captures the same Ref for the
    // same reason.
    return RegionPings::Run(
        Service(), LogPrefix,
        [self = Engine::Ref<MultipayerInitialization>(this)](const std::vector<Rooms::Region>& regions) {
            if (!self)
                return;
            self->ApplyPings(regions);
            if (CommonDialog* dialog = CommonDialog::Instance()) {
                // The guide is stored as the dialog's OK action, not called here. This happens
                // after a reload too; GuideAction decides from its saved flag whether to show
                // anything.
                dialog->OnOkAction = [self] {
                    if (self)
                        self->GuideAction();
                };
                dialog->HideLoading();
            }
        });
}

std::string MultipayerInitialization::ApplyPings(const std::vector<Rooms::Region>& regions)
{
    // One call does two jobs: it fills the rows and returns the code of the best region.
    const std::string best = RegionPings::FillRows(regions, regionList);
    // With no regions the earlier stored choice and its label stay as they are.
    if (best.empty())
        return best;
    // The code is stored as returned because quick play hands it to ConnectToRegionMaster; only
    // the label gets capitals. A best region "eu" is stored as "eu" and shown as "EU". A region
    // picked by hand before a reload is replaced as well.
    Engine::Settings::SetString(GameConfig::REGION_CONNECTION, best);
    if (Manager::TextMeshObserver* label = txtBestRegion.Get())
        label->SetText(UpperCase(best));
    return best;
}

void MultipayerInitialization::GuideAction()
{
    // True means the guide is still due, and it is the default for a player with no saved value.
    // OnRegionChoiceClick writes false, so the guide comes back after later pings until the region
    // list has been opened once.
    const bool showGuide = Manager::SavoroX::GetBool(GameConfig::BREAKED_GUIDE_REGION, true);
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->OnOkAction = nullptr;
    // Uncovers the screen first, so that a player who no longer needs the guide leaves by the
    // return below without a mask.
    ShowObject(gObjMaskCover, false);
    if (!showGuide)
        return;
    ShowObject(gObjMaskCover, true);
    ShowObject(gObjGuideNote, true);
    ShowObject(gObjHand, true);
    // Lifts the button out of the masked screen. OnRegionChoiceClick undoes this with z 0 and the
    // layer "Default", so the two calls have to be changed together.
    PlaceRegionButton(-5.0f, GuideSortingLayer);
    Engine::GameObject* hand = gObjHand.Get();
    if (hand && btnRegionSwitch) {
        const Engine::Vector3 at = btnRegionSwitch->GetTransform().Position();
        // With the default offset (0.5, -3), a button at (2, 1) puts the hand at (2.5, -2). The z
        // is fixed at 0, not taken from the button.
        hand->GetTransform().SetPosition({at.x + handOffset.x, at.y + handOffset.y, 0.0f});
    }
}

void MultipayerInitialization::PlaceRegionButton(float z, const std::string& sortingLayer)
{
    Engine::GameObject* button = btnRegionSwitch.Get();
    if (!button)
        return;
    // Position is read back so that only z changes and the button stays where the layout put it.
    const Engine::Vector3 at = button->GetTransform().Position();
    button->GetTransform().SetPosition({at.x, at.y, z});
    Manager::ResourceManager::SetSortingLayer(*button, sortingLayer, 1);
    // The direct children get the same layer and order as the button, so its label or icon is not
    // left behind under the mask.
    for (Engine::Transform* child : button->GetTransform().Children())
        Manager::ResourceManager::SetSortingLayer(child->GetGameObject(), sortingLayer, 1);
}

void MultipayerInitialization::OnRegionChoiceClick(Toolkit::TouchItem*)
{
    Line("OnRegionChoiceClick");
    // Opening the list is what ends the guide for good; closing it afterwards without a choice
    // does not bring the guide back.
    Manager::SavoroX::SetBool(GameConfig::BREAKED_GUIDE_REGION, false);
    ShowObject(regionHolder, true);
    ShowObject(gObjMaskCover, false);
    ShowObject(gObjGuideNote, false);
    ShowObject(gObjHand, false);
    PlaceRegionButton(0.0f, "Default");
}

void MultipayerInitialization::OnRegionClick(Toolkit::TouchItem* item)
{
    // A missing item, an object without RegionUI and a row with no code yet all end here, with the
    // list still open and the stored region unchanged.
    const RegionUI* row = item ? item->GetGameObject().GetComponent<RegionUI>() : nullptr;
    if (!row || row->nameValue.empty())
        return;
    // Only the setting and the label change. The connection uses the new code when quick play next
    // calls ConnectToRegionMaster.
    Engine::Settings::SetString(GameConfig::REGION_CONNECTION, row->nameValue);
    if (Manager::TextMeshObserver* label = txtBestRegion.Get())
        label->SetText(UpperCase(row->nameValue));
    ShowObject(regionHolder, false);
}

void MultipayerInitialization::OnCloseRegionClick(Toolkit::TouchItem*) { ShowObject(regionHolder, false); }

void MultipayerInitialization::OnReloadPingRegions(Toolkit::TouchItem*)
{
    Line("OnReloadPingRegions");
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->Active(TypeDialog::Loading);
        dialog->ShowLoading();
    }
    // The loading dialog opened above is closed by the routine's own callback once the pings are
    // in.
    StartRoutine(PingAvailableRegionsRoutine());
}

void MultipayerInitialization::OnVsWorldClick(Toolkit::TouchItem*)
{
    Rooms::RoomClient& service = Service();
    Line(std::string("OnVsWorldClick ") + Rooms::StateName(service.Connection()) + " " +
         Rooms::StateName(service.State()));
    if (service.Connection() == Rooms::ConnectionState::Disconnected)
        return;
    LobbyFade::To(service, "NewListRoom");
}

void MultipayerInitialization::OnDisconnectClick(Toolkit::TouchItem*)
{
    Service().Disconnect();
    LobbyFade::To(Service(), "NewMain");
}

// All three branches lead to OnJoinedLobby, where the random room is requested: by way of the
// master server, by a direct call, or by joining the lobby first.
void MultipayerInitialization::OnQuickPlayClick(Toolkit::TouchItem*)
{
    Rooms::RoomClient& service = Service();
    Line("OnQuickPlayClick");
    if (service.Connection() == Rooms::ConnectionState::Disconnected)
        return;
    const std::string region = Engine::Settings::GetString(GameConfig::REGION_CONNECTION);
    if (Manager::TextMeshObserver* label = txtBestRegion.Get())
        label->SetText(UpperCase(region));
    // Connection has just been found not to be Disconnected, yet IsConnected can still be false.
    // That case moves on to the stored region's master server, and OnConnectedToMaster continues
    // from there.
    if (!service.IsConnected()) {
        Line("connecting to region " + region);
        service.Settings().gameVersion = GameConfig::GAME_VERSION;
        service.ConnectToRegionMaster(region);
    } else if (service.InLobby()) {
        // Already there (a quick play that failed and was tried again): no notice would come.
        OnJoinedLobby();
    } else {
        service.JoinLobby();
    }
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->Active(TypeDialog::Loading);
        dialog->ShowLoading();
    }
}

void MultipayerInitialization::OnConnectedToMaster()
{
    Rooms::RoomClient& service = Service();
    Line("OnConnectedToMaster userId: " + service.UserId());
    // The name is set before the lobby and the room are joined, so it is already in place when
    // other players see this one.
    service.SetNickName(Engine::Settings::GetString(GameConfig::USER_ALIAS));
    service.JoinLobby();
}

void MultipayerInitialization::OnJoinedLobby()
{
    Line("OnJoinedLobby");
    // Asks for a room whose HasPassword is false, since quick play has no step where a password
    // could be typed.
    Service().JoinRandomRoom({{Manager::RoomKeys::HasPassword, Rooms::Value(false)}}, 0);
}

void MultipayerInitialization::OnJoinedRoom()
{
    Line("OnJoinedRoom");
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->HideLoading();
    LobbyFade::To(Service(), "NewReadyRoom");
}

void MultipayerInitialization::OnFailedToConnect(Rooms::DisconnectCause cause)
{
    Line(std::string("OnFailedToConnect ") + Rooms::CauseName(cause));
    // Just these two causes offer a retry. Any other cause is logged and the method returns
    // without touching the dialog.
    if (cause != Rooms::DisconnectCause::ExceptionOnConnect &&
        cause != Rooms::DisconnectCause::DisconnectByClientTimeout)
        return;
    CommonDialog* dialog = CommonDialog::Instance();
    if (!dialog)
        return;
    dialog->HideLoading();
    dialog->OnOkAction = [self = Engine::Ref<MultipayerInitialization>(this)] {
        if (CommonDialog* open = CommonDialog::Instance())
            open->OnOkAction = nullptr;
        // A retry begins the whole sequence again, settings included, unless the screen has gone
        // in the meantime.
        if (self)
            self->StartSequence();
    };
    dialog->Active(TypeDialog::Network);
}

void MultipayerInitialization::OnConnectionFailed(Rooms::DisconnectCause cause)
{
    Line(std::string("OnConnectionFailed ") + Rooms::CauseName(cause));
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->HideLoading();
        dialog->Notify("Connection Fail", Rooms::CauseName(cause));
    }
}

void MultipayerInitialization::OnJoinRandomFailed(std::int32_t code, const std::string& message)
{
    Line("OnJoinRandomFailed " + std::to_string(code) + " " + message);
    CommonDialog* dialog = CommonDialog::Instance();
    if (!dialog)
        return;
    dialog->HideLoading();
    // When no random room could be joined, OK leads to the room list. The Ref is needed because
    // Service() belongs to this component, which may be gone by the time the player answers.
    dialog->OnOkAction = [self = Engine::Ref<MultipayerInitialization>(this)] {
        if (CommonDialog* open = CommonDialog::Instance())
            open->OnOkAction = nullptr;
        if (self)
            LobbyFade::To(self->Service(), "NewListRoom");
    };
    dialog->Notify("Connection Fail", message);
}

} // namespace Brenso::Game::Screens
