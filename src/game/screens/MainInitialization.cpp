/*
 * Runs the main menu from its first frame to the fade into another scene. Start applies the stored
 * sound settings, brings up the cloud services and starts two routines: one fills in the alias
 * after a delay, the other waits for the services and reads the player's record into user. Buttons
 * arrive as named messages registered in Awake. The record in user is shared by the read, the
 * rewarded video and the shop, which takes it on opening and may hand one back; the reward hook is
 * released to the shop in the meantime.
 */
#include "game/screens/MainInitialization.h"

#include <chrono>
#include <random>

#include "game/framework/SceneFade.h"
#include "game/screens/BackendSetup.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/FreeGold.h"
#include "game/screens/LevelAnalytics.h"
#include "game/screens/MessageArgument.h"
#include "game/screens/ShoppingDialog.h"
#include "game/services/AdsManager.h"
#include "game/services/AndroidUtils.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "game/services/SoundPool.h"
#include "game/services/UUID.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/cloud/CloudApp.h"
#include "platform/engine/Application.h"
#include "game/screens/ShowObject.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/toolkit/InputManager.h"
#include "platform/tween/Tweens.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(MainInitialization)

namespace {
using Manager::GameConfig;

constexpr float PulseSeconds = 0.5f;
constexpr float FreeGoldPulse = 1.1f;
constexpr float RatePulse = 1.05f;
constexpr char EscapeKey = '\x1b';

// The keys are the ones DisplayData reads, so a key added there needs a default here too.
nlohmann::json RemoteDefaults() { return {{"url", "not url"}, {"require_update", false}, {"current_version", 100}}; }

// Turns milliseconds since the Unix epoch into UTC text. The integer division drops the fraction:
// 1500 becomes 1 second, shown as 1970-01-01 00:00:01. That form takes 19 characters and a
// terminator, well within the buffer.
std::string FetchTime(std::int64_t milliseconds)
{
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}
} // namespace

void MainInitialization::Describe(Engine::FieldSet<MainInitialization>& f)
{
    f.Field("txtUserAlias", &MainInitialization::txtUserAlias)
        .Field("labelVersion", &MainInitialization::labelVersion)
        .Field("settingDialog", &MainInitialization::settingDialog)
        .Field("creditDialog", &MainInitialization::creditDialog)
        .Field("txtGold", &MainInitialization::txtGold)
        .Field("btnFreeGold", &MainInitialization::btnFreeGold)
        .Field("speakerTog", &MainInitialization::speakerTog)
        .Field("holderRateUs", &MainInitialization::holderRateUs)
        .Field("btnRate", &MainInitialization::btnRate);
}

// ---------------------------------------------------------------------------- lifecycle

void MainInitialization::Awake()
{
    instance_ = Engine::MakeRef(this);
    // Wraps a touch handler so that it can be stored as a message handler: the untyped argument is
    // turned into a TouchItem pointer before the call. The strings below are matched at run time,
    // so renaming a method does not rename its message.
    const auto item = [this](void (MainInitialization::*handler)(Toolkit::TouchItem*)) {
        return
            [this, handler](const std::any& argument) { (this->*handler)(ArgumentAs<Toolkit::TouchItem>(argument)); };
    };
    RegisterMessage("OnMultiplayerClick", item(&MainInitialization::OnMultiplayerClick));
    RegisterMessage("OnSingleplayerClick", item(&MainInitialization::OnSingleplayerClick));
    RegisterMessage("OnBuyGoldClick", item(&MainInitialization::OnBuyGoldClick));
    RegisterMessage("OnShopClick", item(&MainInitialization::OnShopClick));
    RegisterMessage("OnBuySkipClick", item(&MainInitialization::OnBuySkipClick));
    RegisterMessage("OnFreeGoldClick", item(&MainInitialization::OnFreeGoldClick));
    RegisterMessage("OnSettingClick", item(&MainInitialization::OnSettingClick));
    RegisterMessage("OnCloseSettingClick", item(&MainInitialization::OnCloseSettingClick));
    RegisterMessage("OnCreditSettingClick", item(&MainInitialization::OnCreditSettingClick));
    RegisterMessage("OnPrivacySettingClick", item(&MainInitialization::OnPrivacySettingClick));
    RegisterMessage("OnRateUsClick", item(&MainInitialization::OnRateUsClick));
    RegisterMessage("OnRateClick", item(&MainInitialization::OnRateClick));
    RegisterMessage("OnCloseRateClick", item(&MainInitialization::OnCloseRateClick));
    // Registered apart from the others because its argument is a ToggleButton, not a TouchItem.
    RegisterMessage("OnMusicToggle",
                    [this](const std::any& argument) { OnMusicToggle(ArgumentAs<Toolkit::ToggleButton>(argument)); });
}

void MainInitialization::OnDestroy()
{
    rewardHook_.Unhook();
    // Another menu may already have woken and put itself here, so the reference is cleared only
    // while it still points at this one.
    if (instance_.Get() == this)
        instance_.Reset();
}

void MainInitialization::OnEnable() { HookReward(); }

void MainInitialization::OnDisable() { rewardHook_.Unhook(); }

void MainInitialization::HookReward()
{
    // The callback holds a bare this, so it has to be unhooked before the component goes.
    // OnDisable and OnDestroy both do that.
    rewardHook_.Hook([this](const Ads::Reward& reward) { RewardBasedVideo_OnAdRewarded(reward); });
}

void MainInitialization::Start()
{
    ApplySoundSettings();

    // Services that are already up skip the dependency check. Otherwise the set-up runs from the
    // callback, and only when the status is good; a bad status is logged, and
    // startAfterInitBackend goes on waiting for as long as Initialized() stays false.
    if (BackendSetup::Initialized()) {
        InitializeBackend();
    } else {
        BackendSetup::CheckDependencies(*this, [this](const Cloud::DependencyStatus& status) {
            dependencyStatus = status;
            if (status.IsAvailable())
                InitializeBackend();
            else
                Engine::Log::Error("Could not resolve all dependencies: " + status.Text());
        });
    }

    // Stored now and shown when the label attaches its text mesh.
    if (Manager::TextMeshObserver* version = labelVersion.Get())
        version->text = std::string("Ver ") + GameConfig::GAME_VERSION;

    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->Active(TypeDialog::Loading);
        dialog->Deactive();
    }
    if (ShoppingDialog* shop = ShoppingDialog::Instance())
        shop->Deactive();

    StartRoutine(Manager::Funcs::waitTime(AliasDelaySeconds, [this] { FillAlias(); }));
    // Can be started before the services are up, because the routine itself waits for them.
    StartRoutine(startAfterInitBackend());

    // The button is hidden first, so it also stays hidden when there is no ads manager. With a
    // manager it shows and pulses if a video is already loaded; otherwise a video is requested.
    ShowObject(btnFreeGold, false);
    if (Manager::AdsManager* ads = Manager::AdsManager::Instance()) {
        ShowObject(btnFreeGold, ads->isLoadedRewared);
        if (ads->isLoadedRewared)
            Pulse(btnFreeGold.Get(), FreeGoldPulse);
        else
            ads->RequestRewardBasedVideo();
    }
    Pulse(btnRate.Get(), RatePulse);
}

void MainInitialization::Update()
{
    // Escape is looked for as a character in the typed text, so it is found even when other keys
    // were typed in the same frame.
    const Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (input && input->TypedText().find(EscapeKey) != std::string::npos)
        Engine::Application::Quit();
}

void MainInitialization::ApplySoundSettings()
{
    // Both settings count as on when nothing is stored yet.
    const bool soundOn = Manager::SavoroX::GetBool(GameConfig::ON_SOUND_KEY, true);
    const float musicVolume =
        Manager::SavoroX::GetBool(GameConfig::ON_MUSIC_KEY, true) ? GameConfig::MAX_VALUE_MUSIC : 0.0f;
    if (Audio::SoundPlayer* player = Audio::SoundPlayer::Instance()) {
        if (player->HasMusic())
            player->SetMusicVolume(musicVolume);
        player->SetEffectVolume(soundOn ? 1.0f : 0.0f);
        // Without a sound pool the volumes above still apply; only the menu track is not started.
        if (Manager::SoundPool* pool = Manager::SoundPool::Instance())
            player->PlayMusic(pool->musicMenu, musicVolume, true);
    }
    // The toggle mirrors the music setting alone. The effects setting is applied above but has no
    // part in what the toggle shows or, in OnMusicToggle, stores.
    if (Toolkit::ToggleButton* toggle = speakerTog.Get()) {
        toggle->SetIsOnSilently(true);
        if (musicVolume == 0.0f)
            toggle->SetIsOnSilently(false);
    }
}

void MainInitialization::Pulse(Engine::GameObject* object, float scale)
{
    // Callers pass whatever their reference gives, so an unset button arrives here as null.
    if (!object)
        return;
    // A pulse that is still running is dropped first, so that two endless scale animations do not
    // work on the same object.
    Tween::Tweens::Cancel(object);
    Tween::Tweens::Scale(object, {scale, scale, 1.0f}, PulseSeconds).SetEase(Tween::Ease::InOutBack).SetLoopPingPong();
}

// ---------------------------------------------------------------------------- alias

void MainInitialization::FillAlias()
{
    // FillAlias is called both by the delayed routine and by StoreAlias. The later call stops
    // here, which keeps it from overwriting a name the player has typed in the meantime.
    if (aliasFilled_)
        return;
    aliasFilled_ = true;
    std::string alias = Engine::Settings::GetString(GameConfig::USER_ALIAS);
    if (alias.empty()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
        std::mt19937 random(static_cast<std::uint32_t>(milliseconds));
        // Both ends of the range are included and the number is not padded, so names run from
        // Player0 to Player9999.
        alias = "Player" + std::to_string(std::uniform_int_distribution<int>(0, AliasNumberLimit)(random));
        Engine::Log::Info("name:" + alias);
        Engine::Settings::SetString(GameConfig::USER_ALIAS, alias);
    }
    // The new alias is already stored by now, so it is kept even when there is no field to show it
    // in.
    if (Utils::TextInputField* field = txtUserAlias.Get())
        field->SetText(alias);
}

void MainInitialization::StoreAlias()
{
    // A click in the first second would otherwise store the still empty field over the alias.
    FillAlias();
    // The text is stored as it stands. If the player cleared the field, an empty alias is stored
    // and the next menu's FillAlias makes up a new one.
    if (const Utils::TextInputField* field = txtUserAlias.Get())
        Engine::Settings::SetString(GameConfig::USER_ALIAS, field->Text());
}

// ---------------------------------------------------------------------------- buttons

void MainInitialization::OnMultiplayerClick(Toolkit::TouchItem*)
{
    LevelAnalytics::LogJoinGroup("OnlineMode");
    // The alias is read from this scene's field, so it has to be stored before the fade leaves the
    // scene.
    StoreAlias();
    Transition::SceneFade::To("NewMultiplayer");
}

void MainInitialization::OnSingleplayerClick(Toolkit::TouchItem*)
{
    LevelAnalytics::LogJoinGroup("OfflineMode");
    StoreAlias();
    Transition::SceneFade::To("Singleplayer");
}

void MainInitialization::OnBuyGoldClick(Toolkit::TouchItem*)
{
    LevelAnalytics::LogSelectContent("OpenShopID");
    OpenShop();
}

void MainInitialization::OnShopClick(Toolkit::TouchItem*) { OpenShop(); }

void MainInitialization::OpenShop()
{
    ShoppingDialog* shop = ShoppingDialog::Instance();
    if (!shop)
        return;
    // The shop keeps these callbacks and may call them after the menu is gone, so they hold a
    // reference they can test instead of a bare this.
    Engine::Ref<MainInitialization> self(this);
    shop->OpenOnGoldTab(
        user, txtGold,
        [self] {
            // While the shop is open only its own handler counts a reward.
            if (self)
                self->rewardHook_.Unhook();
        },
        [self](const std::optional<Manager::User>& returned) {
            if (!self)
                return;
            // Hooked again before the record is looked at, because the menu must count rewards
            // once more whether or not the shop gives a record back.
            self->HookReward();
            // A shop that read no record gives none back: the menu keeps the one it has.
            if (returned)
                self->user = returned;
        });
}

void MainInitialization::OnFreeGoldClick(Toolkit::TouchItem*)
{
    LevelAnalytics::LogSelectContent("OpenFreeGoldID");
    FreeGold::Offer();
}

// The settings and credit dialogs take turns: opening either hides the other, and closing hides
// both, whichever was showing.
void MainInitialization::OnSettingClick(Toolkit::TouchItem*)
{
    LevelAnalytics::LogSelectContent("OpenSettingID");
    ShowObject(settingDialog, true);
    ShowObject(creditDialog, false);
}

void MainInitialization::OnCloseSettingClick(Toolkit::TouchItem*)
{
    ShowObject(settingDialog, false);
    ShowObject(creditDialog, false);
}

void MainInitialization::OnCreditSettingClick(Toolkit::TouchItem*)
{
    ShowObject(settingDialog, false);
    ShowObject(creditDialog, true);
}

void MainInitialization::OnPrivacySettingClick(Toolkit::TouchItem*) { Manager::AndroidUtils::PrivacyGame(); }

void MainInitialization::OnRateUsClick(Toolkit::TouchItem*)
{
    LevelAnalytics::LogSelectContent("OpenRateID");
    Manager::AndroidUtils::RateGame();
}

void MainInitialization::OnRateClick(Toolkit::TouchItem*) { ShowObject(holderRateUs, true); }

void MainInitialization::OnCloseRateClick(Toolkit::TouchItem*) { ShowObject(holderRateUs, false); }

void MainInitialization::OnMusicToggle(Toolkit::ToggleButton* toggle)
{
    if (!toggle)
        return;
    // The choice is stored before the player is looked up, so it lasts even when there is no sound
    // player. ApplySoundSettings reads the same key at the next start.
    Manager::SavoroX::SetBool(GameConfig::ON_MUSIC_KEY, toggle->IsOn());
    if (Audio::SoundPlayer* player = Audio::SoundPlayer::Instance())
        player->SetMusicVolume(toggle->IsOn() ? GameConfig::MAX_VALUE_MUSIC : 0.0f);
}

void MainInitialization::RewardBasedVideo_OnAdRewarded(const Ads::Reward& reward)
{
    // The record may not have been read yet, so the optional itself is passed on, together with
    // the label that shows the gold.
    FreeGold::Credit(user, reward, txtGold.Get());
}

// ---------------------------------------------------------------------------- cloud

void MainInitialization::InitializeBackend()
{
    BackendSetup::InitializeAnalytics();

    Cloud::CloudApp& cloud = Cloud::CloudApp::DefaultInstance();
    // Defaults go in before the fetch is started, so DisplayData has a value for each key even if
    // the server sends none.
    cloud.GetRemoteConfig().SetDefaults(RemoteDefaults());
    Engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();

    Cloud::RealtimeDatabase& database = cloud.Database();
    // The address and persistence are set before the first reference is taken from the database;
    // keep that order when adding references.
    database.SetDatabaseUrl(Engine::Settings::GetString(DatabaseUrlKey, Cloud::RealtimeDatabase::DefaultAddress));
    database.SetPersistenceEnabled(true);
    database.GetReference("users").KeepSynced(true);
    Engine::Log::Info("Ok keep synced");
}

void MainInitialization::FetchDataAsync()
{
    Engine::Log::Info("Fetching data...");
    // The fetch can finish after the player has left the menu, so the continuation holds a
    // testable reference.
    Engine::Ref<MainInitialization> self(this);
    Cloud::CloudApp::DefaultInstance()
        .GetRemoteConfig()
        .FetchAsync(std::chrono::milliseconds(0))
        .ContinueOnMainThread([self](const Cloud::Task<Cloud::Nothing>& task) {
            // Logging the outcome needs no menu, so it comes before the check that the menu still
            // exists. What happens next is decided by the status in info, not by this task.
            if (task.IsCancelled())
                Engine::Log::Info("Fetch canceled.");
            else if (task.IsFaulted())
                Engine::Log::Info("Fetch encountered an error.");
            else
                Engine::Log::Info("Fetch completed successfully!");
            if (!self)
                return;
            Cloud::RemoteConfig& config = Cloud::CloudApp::DefaultInstance().GetRemoteConfig();
            const Cloud::ConfigInfo info = config.Info();
            switch (info.lastFetchStatus) {
            case Cloud::LastFetchStatus::Pending:
                Engine::Log::Info("Latest Fetch call still pending.");
                return;
            case Cloud::LastFetchStatus::Failure:
                // Only the throttled and the general error reason are logged; with another reason
                // the failure passes without a message. Either way the update notice is not
                // considered.
                if (info.lastFetchFailureReason == Cloud::FetchFailureReason::Throttled)
                    Engine::Log::Info("Fetch throttled until " + FetchTime(info.throttledEndTimeMilliseconds));
                else if (info.lastFetchFailureReason == Cloud::FetchFailureReason::Error)
                    Engine::Log::Info("Fetch failed for unknown reason");
                return;
            case Cloud::LastFetchStatus::Success:
                // Fetched values have to be activated before DisplayData reads them, or it would
                // still see the earlier ones.
                config.ActivateFetched();
                Engine::Log::Info("Remote data loaded and ready (last fetch time " +
                                  FetchTime(info.fetchTimeMilliseconds) + ").");
                self->DisplayData();
                return;
            }
        });
}

void MainInitialization::DisplayData()
{
    const Cloud::RemoteConfig& config = Cloud::CloudApp::DefaultInstance().GetRemoteConfig();
    Engine::Log::Info("Current Data:");
    Engine::Log::Info("url: " + config.GetValue("url").StringValue());
    Engine::Log::Info(std::string("require_update: ") +
                      (config.GetValue("require_update").BooleanValue() ? "True" : "False"));
    const std::int64_t currentVersion = config.GetValue("current_version").LongValue();
    Engine::Log::Info("current_version: " + std::to_string(currentVersion));
    // The notice depends on the version alone; require_update is only logged. An equal version
    // gives no notice: with the default of 100, a game at version 100 or above returns here, and
    // one at 99 goes on.
    if (currentVersion <= GameConfig::gameVersion())
        return;
    CommonDialog* dialog = CommonDialog::Instance();
    if (!dialog)
        return;
    dialog->OnOkAction = [] {
        Manager::AndroidUtils::RateGame();
        // The dialog is looked up again when OK is pressed, because the one found above may be
        // gone by then.
        if (CommonDialog* shown = CommonDialog::Instance())
            shown->ClearAllAction();
    };
    dialog->SetTitleAndContent("Alert", "You need to update new version on store");
    dialog->Active(TypeDialog::Notification);
}

Engine::Routine MainInitialization::startAfterInitBackend()
{
    // Checks once a frame and has no time limit, so without the services the routine stays here
    // and user stays empty.
    while (!BackendSetup::Initialized())
        co_await Engine::WaitFrame{};
    const std::string userId = Manager::UUID::generateDeviceUniqueIdentifier(false);
    Engine::Log::Info("userId:" + userId);
    // The id travels along with the snapshot because a missing record still needs one, to be
    // created under.
    Engine::Routine read = Manager::Funcs::GetGoldFromBackend(
        userId, [this, userId](const Cloud::DataSnapshot& snapshot) { OnRecordRead(userId, snapshot); });
    // Waiting here keeps this routine, and with it the local read, alive until the read is done.
    co_await read;
}

void MainInitialization::OnRecordRead(const std::string& userId, const Cloud::DataSnapshot& snapshot)
{
    Engine::Settings::SetString(GameConfig::UUID_KEY, userId);
    const int storedProgress = GameConfig::StoredProgress();
    // First contact for this id: a new record is made, written to the cloud and shown. The
    // device's own progress setting is left as it is, since the record was just raised to it.
    if (!snapshot.Exists()) {
        user = Manager::User(userId);
        // A new record starts from the progress this device already made.
        user->breakingLevelId = std::max(user->breakingLevelId, storedProgress);
        Manager::Funcs::writeNewUser(*user);
        if (Manager::TextMeshObserver* gold = txtGold.Get())
            gold->SetText(std::to_string(user->gold));
        return;
    }
    Manager::User record = Manager::User::FromRecord(userId, snapshot);
    // The higher progress wins on both sides. With 7 on the device and 9 in the record, the device
    // is set to 9. With 5 in the record, the record is raised to 7 and written back, and the
    // device stays at 7. Equal values cause no cloud write.
    if (record.breakingLevelId >= storedProgress) {
        Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, record.breakingLevelId);
    } else {
        // The record is behind the device (a level-end write was lost): keep the device's
        // progress and bring the record up to it.
        record.breakingLevelId = storedProgress;
        Manager::Funcs::writeNewUser(record);
    }
    if (Manager::TextMeshObserver* gold = txtGold.Get())
        gold->SetText(std::to_string(record.gold));
    // Assigned after the two sides have been brought together, so the shop and the reward handler
    // work with the settled progress.
    user = record;
    Engine::Log::Info("skipNumber:" + std::to_string(record.skipNumber));
}

} // namespace Brenso::Game::Screens
