/*
 * Runs an exit door: each tick it looks for its own character among the touching ones and either
 * counts as open or shows the error marker, depending on whether the level's diamonds of its
 * colour are all collected. Fire and water doors differ here in the diamond counts they compare.
 * Beside this, Init builds the animated art and listens for finished animations, so that the
 * one-shot played by CollectEnough leads into a looping one.
 */
#include "game/model/ExitDoor.h"

#include "game/model/PieceArmature.h"
#include "game/model/PieceLevel.h"
#include "game/model/PieceSound.h"
#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(FireDoor)
BRENSO_REGISTER_COMPONENT(WaterDoor)

void ExitDoor::ShowError(bool show)
{
    if (Engine::GameObject* marker = errorRef.Get())
        marker->SetActive(show);
}

void ExitDoor::Init()
{
    BaseObject::Init();
    isOpen = false;
    ShowError(false);
    // Init runs again on Restart; the art and its listener from the first run are kept, so
    // completions are not handled twice.
    if (armatureView)
        return;
    armatureView = Engine::MakeRef(
        PieceArmature::Build(doorArmatureData, ArmatureName(), artRef ? *artRef.Get() : GetGameObject(), 0));
    if (Skeletal::ArmatureComponent* view = armatureView.Get()) {
        view->Play("normal");
        completeToken_ = view->AddEventListener(
            Skeletal::EventType::Complete,
            [this](const std::string& type, const Skeletal::ArmatureEvent& event) { OnAnimationEvent(type, event); });
    }
}

void ExitDoor::OnDisable()
{
    if (Skeletal::ArmatureComponent* view = armatureView.Get(); view && completeToken_ >= 0)
        view->RemoveEventListener(Skeletal::EventType::Complete, completeToken_);
    // -1 means no listener is registered, so a second OnDisable removes nothing.
    completeToken_ = -1;
}

void ExitDoor::CollectEnough()
{
    if (Skeletal::ArmatureComponent* view = armatureView.Get())
        view->Play("add-gem", 1);
}

void ExitDoor::OnAnimationEvent(const std::string& type, const Skeletal::ArmatureEvent& event)
{
    const std::string stateName = event.state ? event.state->Name() : event.animationName;
    Engine::Log::Info("animationName:" + stateName + ",eventType:" + type + ",eventName:" + event.name);
    Skeletal::ArmatureComponent* view = armatureView.Get();
    // Later completions find the state already present and do not start it again.
    if (!view || view->GetArmature().GetState("after-add-gem"))
        return;
    // Looped on its own layer over the finished "add-gem".
    if (auto state = view->FadeIn("after-add-gem", 0.2f, 0, 1, "", Skeletal::FadeOutMode::SameLayerAndGroup)) {
        state->SetResetToPose(true);
        state->SetAutoFadeOutTime(0.1f);
    }
}

void ExitDoor::StopSound()
{
    if (!channel || channel.IsStopped())
        return;
    channel.SetVolume(0.0f);
    // Set before Stop so that it is in place when the channel ends. The comparison matters because
    // PlaySound may have put a new channel in the member by then, which must not be cleared.
    channel.SetCompletion([this](Audio::SoundChannel finished) {
        finished.SetVolume(1.0f);
        if (channel == finished)
            channel = {};
    });
    channel.Stop();
}

void ExitDoor::PlaySound()
{
    StopSound();
    channel = PieceSound::PlayFromShare(&Manager::SoundPool::door, 0.6);
}

void ExitDoor::UpdateEvent()
{
    BaseObject::UpdateEvent();
    if (!physicsBody || !physicsBody->body)
        return;
    // Shown once for the tick, so a marker that stays up is not hidden and shown again each tick.
    bool open = false, missingDiamonds = false;
    // Both flags start false each tick, so the door closes again once its character leaves. With 3
    // of 4 diamonds collected, a touch shows the marker and isOpen stays false.
    for (Player* player : TouchingCharacters()) {
        if (!IsOwnCharacter(player->isEmberkid))
            continue;
        if (AllCollected())
            open = true;
        else
            missingDiamonds = true;
    }
    ShowError(missingDiamonds);
    isOpen = open;
}

bool FireDoor::AllCollected() const
{
    const PieceLevel* level = PieceLevel::Instance();
    // Without a level the door stays shut; a level with no red diamonds compares 0 with 0 and
    // opens at the first touch.
    return level && level->TotalRedDiamond() == level->CollectedRedDiamond();
}

bool WaterDoor::AllCollected() const
{
    const PieceLevel* level = PieceLevel::Instance();
    return level && level->TotalBlueDiamond() == level->CollectedBlueDiamond();
}

} // namespace Brenso::Game::Model
