/*
 * Runs a main screen with a front view and a level view. Play slides the listed items in and, once
 * that time is over, switches on the level holder and brings in the page arrows; Back reverses the
 * items and switches the holder off after the same delay. The arrows move the holder sideways one
 * page at a time. Page state lives in the MainArrangeLevel holder: currentPage drives the marker
 * and the arrows, and isAnimated locks out further page clicks until the slide ends.
 */
#include "game/screens/MainInitialize.h"

#include <memory>

#include "game/framework/FadeTextureColorTransition.h"
#include "game/framework/Veilmaster.h"
#include "game/screens/MessageArgument.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "game/services/SoundPool.h"
#include "game/services/UUID.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsVector2.h"
#include "platform/toolkit/InputManager.h"
#include "platform/tween/Tweens.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(MainInitialize)

namespace {

using Manager::GameConfig;
constexpr char EscapeKey = 27;

void SetVolumes(bool musicOn, bool soundOn)
{
    if (Audio::SoundPlayer* player = Audio::SoundPlayer::Instance()) {
        player->SetEffectVolume(soundOn ? 1.0f : 0.0f);
        player->SetMusicVolume(musicOn ? 1.0f : 0.0f);
    }
}

} // namespace

void MainInitialize::Describe(Engine::FieldSet<MainInitialize>& f)
{
    f.Field("List", &MainInitialize::List)
        .Field("levelHolder", &MainInitialize::levelHolder)
        .Field("nextPage", &MainInitialize::nextPage)
        .Field("backPage", &MainInitialize::backPage)
        .Field("speakerTog", &MainInitialize::speakerTog);
}

void MainInitialize::Awake()
{
    // Registers a touch handler under a message name, turning the untyped argument into a
    // TouchItem pointer. The names are matched at run time, so they have to stay in step with
    // whatever sends them.
    const auto button = [this](const char* name, void (MainInitialize::*click)(Toolkit::TouchItem*)) {
        RegisterMessage(name, [this, click](const std::any& argument) {
            (this->*click)(ArgumentAs<Toolkit::TouchItem>(argument));
        });
    };
    button("OnPlayClick", &MainInitialize::OnPlayClick);
    button("OnBackClick", &MainInitialize::OnBackClick);
    button("OnNextPageClick", &MainInitialize::OnNextPageClick);
    button("OnPreviousPageClick", &MainInitialize::OnPreviousPageClick);
    button("OnMultiplayerClick", &MainInitialize::OnMultiplayerClick);
    button("OnRateClick", &MainInitialize::OnRateClick);
    RegisterMessage("OnSpeakerToggle",
                    [this](const std::any& argument) { OnSpeakerToggle(ArgumentAs<Toolkit::ToggleButton>(argument)); });
}

void MainInitialize::Start()
{
    // A fixed-point sum whose result goes only to the log. 0.1759113 * 1.705405 is about 0.3, so y
    // comes out close to zero.
    const Physics::PhysicsVector2 a =
        Physics::PhysicsVector2(FixedNumber::FromFloat(0.0f), FixedNumber::FromFloat(-0.3f)) +
        Physics::PhysicsVector2(FixedNumber::FromFloat(0.0f), FixedNumber::FromFloat(0.1759113f)) *
            FixedNumber::FromFloat(1.705405f);
    Engine::Log::Info("a: " + a.ToString());
    Engine::Log::Info("GUID: " + Manager::UUID::generateDeviceUniqueIdentifier(false));

    const bool soundOn = Manager::SavoroX::GetBool(GameConfig::ON_SOUND_KEY, true);
    const bool musicOn = Manager::SavoroX::GetBool(GameConfig::ON_MUSIC_KEY, true);
    // Stays at 1 when there is no sound player, in which case the toggle below shows on whatever
    // is stored.
    float musicVolume = 1.0f;
    if (Audio::SoundPlayer* player = Audio::SoundPlayer::Instance()) {
        musicVolume = musicOn ? 1.0f : 0.0f;
        player->SetEffectVolume(soundOn ? 1.0f : 0.0f);
        if (Manager::SoundPool* pool = Manager::SoundPool::Instance())
            player->PlayMusic(pool->musicMenu, musicVolume, true);
    }
    if (Toolkit::ToggleButton* toggle = speakerTog.Get()) {
        toggle->SetIsOnSilently(true);
        if (musicVolume == 0.0f)
            toggle->SetIsOnSilently(false);
    }

    const int height = Engine::Application::ScreenHeight();
    // The spacing has to be in place before the holder is first enabled, since ArrangeLevel reads
    // distance while placing the buttons. The height check avoids dividing by zero, and the casts
    // keep the fraction: 1080 by 1920 gives 0.5625 where integers would give 0.
    if (MainArrangeLevel* holder = levelHolder.Get();
        holder && height > 0 &&
        static_cast<float>(Engine::Application::ScreenWidth()) / static_cast<float>(height) < NarrowRatio)
        holder->distance = NarrowDistance;
}

void MainInitialize::Update()
{
    // The system back key of the phone platforms; desktop windows have none.
    if (Engine::Application::Platform() != Engine::PlatformKind::Android)
        return;
    const Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (!input || input->TypedText().find(EscapeKey) == std::string::npos)
        return;
    Engine::Log::Info("KeyCode.Escape");
    // Back has an effect only while the level holder is switched on; on the front view the key is
    // logged and nothing more.
    if (MainArrangeLevel* holder = levelHolder.Get(); holder && holder->GetGameObject().ActiveSelf())
        OnBackClick();
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the first wait.
Engine::Routine MainInitialize::waitTimeFunc(float duration, std::function<void()> action)
{
    float elapsed = 0.0f;
    // Time is added after each frame, and the action runs once the sum exceeds the duration. For
    // 0.5 seconds at 0.2 a frame that is after the third frame, at 0.6. Even a duration of 0 waits
    // one frame.
    while (elapsed <= duration) {
        co_await Engine::WaitFrame{};
        elapsed += Engine::Time::DeltaTime();
    }
    action();
}

void MainInitialize::OnPlayClick(Toolkit::TouchItem*)
{
    for (const auto& item : List)
        if (MainInOutAnimation* slide = item.Get())
            slide->InAnimation(SlideSeconds);
    // The screen may be gone when the delay ends, so the action holds a reference and tests both
    // the screen and its holder.
    waitTime = StartRoutine(waitTimeFunc(SlideSeconds, [self = Engine::Ref<MainInitialize>(this)] {
        MainInitialize* screen = self.Get();
        MainArrangeLevel* holder = screen ? screen->levelHolder.Get() : nullptr;
        if (!holder)
            return;
        // Switching on comes before the rest because it triggers the holder's OnEnable, which
        // makes the buttons on the first showing and sets currentPage. InAnimation needs those
        // buttons, and the arrow choice below needs that page.
        holder->GetGameObject().SetActive(true);
        holder->InAnimation();
        // The arrows wait off screen; each one that leads to another page comes in.
        const bool first = holder->currentPage == 0;
        // On page 0 only the next arrow comes in, on LastPage only the back arrow, and on the
        // pages between both do.
        const bool last = holder->currentPage == MainArrangeLevel::LastPage;
        if (MainInOutAnimation* back = screen->backPage.Get())
            first ? back->OutAnimation(SlideSeconds) : back->InAnimation(SlideSeconds);
        if (MainInOutAnimation* next = screen->nextPage.Get())
            last ? next->OutAnimation(SlideSeconds) : next->InAnimation(SlideSeconds);
    }));
}

void MainInitialize::OnBackClick(Toolkit::TouchItem*)
{
    for (const auto& item : List)
        if (MainInOutAnimation* slide = item.Get())
            slide->OutAnimation(SlideSeconds);
    if (MainArrangeLevel* holder = levelHolder.Get())
        holder->OutAnimation();
    // The holder is switched off only after the delay, so that its buttons can be seen shrinking
    // first.
    waitTime = StartRoutine(waitTimeFunc(SlideSeconds, [self = Engine::Ref<MainInitialize>(this)] {
        if (MainInitialize* screen = self.Get())
            if (MainArrangeLevel* holder = screen->levelHolder.Get())
                holder->GetGameObject().SetActive(false);
    }));
}

void MainInitialize::OnNextPageClick(Toolkit::TouchItem*) { SlidePage(+1); }

void MainInitialize::OnPreviousPageClick(Toolkit::TouchItem*) { SlidePage(-1); }

void MainInitialize::SlidePage(int step)
{
    MainArrangeLevel* holder = levelHolder.Get();
    // The target x is worked out from the present position, so a click during a slide would start
    // from a halfway point and leave the strip between two pages. The flag blocks that.
    if (!holder || holder->isAnimated)
        return;
    const int page = holder->currentPage + step;
    if (page < 0 || page > MainArrangeLevel::LastPage)
        return;
    holder->isAnimated = true;
    // The page changes when the slide starts, not when it ends, so the arrows and the marker move
    // along with the strip.
    holder->currentPage = page;
    Engine::GameObject& object = holder->GetGameObject();
    // The strip moves against the step. With a page width of 10, next takes x from 0 to -10 and
    // previous takes it back to 0.
    const float x = object.GetTransform().LocalPosition().x - static_cast<float>(step) * MainArrangeLevel::PageWidth();
    // The lock sits on the holder and is released when the move completes, so the callback refers
    // to the holder and not to this screen.
    Engine::Ref<MainArrangeLevel> pages(holder);
    Tween::Tweens::MoveLocalX(&object, x, PageSeconds).SetOnComplete([pages] {
        if (MainArrangeLevel* done = pages.Get())
            done->isAnimated = false;
    });
    // The arrow towards the end just reached leaves; the one pointing back returns.
    MainInOutAnimation* ahead = (step > 0 ? nextPage : backPage).Get();
    MainInOutAnimation* behind = (step > 0 ? backPage : nextPage).Get();
    // Stepping forward from page 3 to 4 sends the next arrow out; stepping back from 1 to 0 sends
    // the back arrow out. On other pages the arrow ahead stays where it is.
    if (ahead && page == (step > 0 ? MainArrangeLevel::LastPage : 0))
        ahead->OutAnimation(SlideSeconds);
    // After a step there is a page to go back to, so this arrow is called in without a check of
    // the page.
    if (behind)
        behind->InAnimation(SlideSeconds);
    // Reads currentPage, so it has to follow the assignment above.
    holder->SetCurrentPage();
}

void MainInitialize::OnMultiplayerClick(Toolkit::TouchItem*)
{
    // A fade towards a scene that cannot load would leave the screen frozen behind it.
    if (!Engine::Resources::Exists(std::string("scenes/") + MultiplayerScene)) {
        Engine::Log::Error(std::string("MainInitialize: there is no scene \"") + MultiplayerScene + "\"");
        return;
    }
    auto fade = std::make_shared<Transition::FadeTextureColorTransition>();
    fade->duration = 1.0f;
    fade->color = Engine::Color::Black();
    fade->nextScene = MultiplayerScene;
    Transition::Veilmaster::instance()->transitionWithDelegate(fade);
}

void MainInitialize::OnSpeakerToggle(Toolkit::ToggleButton* toggle)
{
    if (!toggle)
        return;
    // One toggle writes both the music and the effects setting, while Start takes the toggle's
    // look from the music setting alone.
    Manager::SavoroX::SetBool(GameConfig::ON_MUSIC_KEY, toggle->IsOn());
    Manager::SavoroX::SetBool(GameConfig::ON_SOUND_KEY, toggle->IsOn());
    SetVolumes(toggle->IsOn(), toggle->IsOn());
}

} // namespace Brenso::Game::Screens
