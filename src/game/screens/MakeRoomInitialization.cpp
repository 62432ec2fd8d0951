/*
 * Gathers the entries of the make-room form into one creation request and follows its outcome.
 * Awake binds the two button messages, Start fills the region label and a default room name, and
 * OnMakeRoomClick sends the request and puts up the loading dialog. After that the service
 * callbacks decide: joining the room hides the dialog and fades to the ready room, while a failed
 * creation or a lost connection shows a notice and stays on this screen.
 */
#include "game/screens/MakeRoomInitialization.h"

#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/LevelAnalytics.h"
#include "game/screens/LobbyFade.h"
#include "game/screens/MessageArgument.h"
#include "game/screens/UpperCase.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(MakeRoomInitialization)

namespace {
using Manager::GameConfig;
} // namespace

void MakeRoomInitialization::Describe(Engine::FieldSet<MakeRoomInitialization>& f)
{
    f.Field("txtBestRegion", &MakeRoomInitialization::txtBestRegion)
        .Field("inputNameRoom", &MakeRoomInitialization::inputNameRoom)
        .Field("inputPassword", &MakeRoomInitialization::inputPassword)
        .Field("toggleCharacter", &MakeRoomInitialization::toggleCharacter)
        .Field("dataSetMakeRoom", &MakeRoomInitialization::dataSetMakeRoom);
}

void MakeRoomInitialization::Awake()
{
    // The message names are plain strings and must match what the buttons send. Neither handler
    // reads the item, so a null from ArgumentAs changes nothing.
    RegisterMessage("OnMakeRoomClick",
                    [this](const std::any& argument) { OnMakeRoomClick(ArgumentAs<Toolkit::TouchItem>(argument)); });
    RegisterMessage("OnCloseMakeRoomClick", [this](const std::any& argument) {
        OnCloseMakeRoomClick(ArgumentAs<Toolkit::TouchItem>(argument));
    });
}

void MakeRoomInitialization::Start()
{
    if (Manager::TextMeshObserver* label = txtBestRegion.Get())
        label->SetText("Region: " + UpperCase(Engine::Settings::GetString(GameConfig::REGION_CONNECTION)));
    // The screen may be gone when the delay ends, so the action holds a Ref and checks it before
    // touching the field. The alias "Ann" gives "Ann's room".
    StartRoutine(Manager::Funcs::waitTime(NameDelaySeconds, [self = Engine::Ref<MakeRoomInitialization>(this)] {
        if (self)
            if (Utils::TextInputField* name = self->inputNameRoom.Get())
                name->SetText(Engine::Settings::GetString(GameConfig::USER_ALIAS) + "'s room");
    }));
}

void MakeRoomInitialization::OnMakeRoomClick(Toolkit::TouchItem*)
{
    // A widget that is not set falls back to a plain default: an empty name or password, level 0,
    // and fire off.
    const std::string name = inputNameRoom ? inputNameRoom->Text() : std::string();
    const std::string password = inputPassword ? inputPassword->Text() : std::string();
    // Zero-based, as the room options take it; the analytics entry below adds 1, so position 4 is
    // logged as "Online_5".
    const int level = dataSetMakeRoom ? dataSetMakeRoom->selectionPosition : 0;
    const bool fire = toggleCharacter && toggleCharacter->IsOn();
    Engine::Log::Info(std::string("isFire: ") + (fire ? "True" : "False"));
    Service().CreateRoom(Manager::RoomVocabulary::MakeRoomOptions(name, password, level, fire));
    // The request above goes out even when there is no dialog to show. The spinner put up here is
    // taken down by OnJoinedRoom or replaced by one of the two failure callbacks.
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->Active(TypeDialog::Loading);
        dialog->ShowLoading();
    }
    // Logged when the request is sent, before the service answers.
    LevelAnalytics::LogLevelStart("Online_" + std::to_string(level + 1));
}

void MakeRoomInitialization::OnCloseMakeRoomClick(Toolkit::TouchItem*) { LobbyFade::To(Service(), "NewListRoom"); }

void MakeRoomInitialization::OnJoinedRoom()
{
    Engine::Log::Info("OnJoinedRoom");
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->HideLoading();
    LobbyFade::To(Service(), "NewReadyRoom");
}

void MakeRoomInitialization::OnCreateRoomFailed(std::int32_t code, const std::string& message)
{
    Engine::Log::Info("MakeRoomInitialization OnCreateRoomFailed " + std::to_string(code) + " " + message);
    // The notice takes the spinner's place; the entries stay for another try.
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->Notify(CreateFailedTitle, message);
}

void MakeRoomInitialization::OnConnectionFailed(Rooms::DisconnectCause cause)
{
    Engine::Log::Info(std::string("MakeRoomInitialization OnConnectionFailed ") + Rooms::CauseName(cause));
    // A lost connection would otherwise leave the creation's spinner turning for good.
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->Notify("Connection Fail", Rooms::CauseName(cause));
}

} // namespace Brenso::Game::Screens
