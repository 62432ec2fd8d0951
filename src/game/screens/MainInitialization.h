// The main menu "NewMain": music and sound settings, the cloud set-up on every entry (analytics,
// remote configuration with the update notice, the realtime database), the player's cloud record
// (progress and gold) read or made, the alias, and the menu's buttons: online and single play,
// the shop, free gold through a rewarded video, rating, settings, credits and privacy. Escape
// quits.
#pragma once

#include <optional>
#include <string>

#include "game/framework/TextInputField.h"
#include "game/framework/TextMeshObserver.h"
#include "game/screens/RewardHook.h"
#include "game/services/User.h"
#include "platform/cloud/DependencyCheck.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/toolkit/ToggleButton.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class MainInitialization : public Engine::Component {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    static constexpr const char* SceneName = "NewMain";
    static constexpr float AliasDelaySeconds = 1.0f;
    static constexpr int AliasNumberLimit = 9999;
    // Where the realtime database lives; the embedded store when not set.
    static constexpr const char* DatabaseUrlKey = "CLOUD_DATABASE_URL";

    Engine::Ref<Utils::TextInputField> txtUserAlias;
    Engine::Ref<Manager::TextMeshObserver> labelVersion;
    ObjectRef settingDialog;
    ObjectRef creditDialog;
    Engine::Ref<Manager::TextMeshObserver> txtGold;
    ObjectRef btnFreeGold;
    Engine::Ref<Toolkit::ToggleButton> speakerTog;
    ObjectRef holderRateUs;
    ObjectRef btnRate;
    std::optional<Manager::User> user;
    Cloud::DependencyStatus dependencyStatus;

    static void Describe(Engine::FieldSet<MainInitialization>& f);

    // The live menu, or null.
    static MainInitialization* Instance() { return instance_.Get(); }

    // ---- buttons (the pressed item is ignored)
    void OnMultiplayerClick(Toolkit::TouchItem* item = nullptr);
    void OnSingleplayerClick(Toolkit::TouchItem* item = nullptr);
    void OnBuyGoldClick(Toolkit::TouchItem* item = nullptr);
    void OnShopClick(Toolkit::TouchItem* item = nullptr);
    void OnBuySkipClick(Toolkit::TouchItem* item = nullptr) {}
    void OnFreeGoldClick(Toolkit::TouchItem* item = nullptr);
    void OnSettingClick(Toolkit::TouchItem* item = nullptr);
    void OnCloseSettingClick(Toolkit::TouchItem* item = nullptr);
    void OnCreditSettingClick(Toolkit::TouchItem* item = nullptr);
    void OnPrivacySettingClick(Toolkit::TouchItem* item = nullptr);
    void OnRateUsClick(Toolkit::TouchItem* item = nullptr);
    void OnRateClick(Toolkit::TouchItem* item = nullptr);
    void OnCloseRateClick(Toolkit::TouchItem* item = nullptr);
    void OnMusicToggle(Toolkit::ToggleButton* toggle);

    void RewardBasedVideo_OnAdRewarded(const Ads::Reward& reward);
    bool IsRewardHooked() const { return rewardHook_.IsHooked(); }

    // ---- cloud
    void InitializeBackend();
    void FetchDataAsync();
    void DisplayData();
    // Reads the record once the cloud services are up; makes it when there is none.
    Engine::Routine startAfterInitBackend();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplySoundSettings();
    void OpenShop();
    void HookReward();
    // Puts the stored alias into the field, first making one when none is stored. Runs once, one
    // second after the start or at the first click that stores the alias, whichever comes first.
    void FillAlias();
    void StoreAlias();
    void OnRecordRead(const std::string& userId, const Cloud::DataSnapshot& snapshot);
    static void Pulse(Engine::GameObject* object, float scale);

    static inline Engine::Ref<MainInitialization> instance_;
    RewardHook rewardHook_;
    bool aliasFilled_ = false;
};

} // namespace Brenso::Game::Screens
