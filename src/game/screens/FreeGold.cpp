/*
 * Handles both ends of a rewarded video: Offer asks the player before showing it, Credit books the
 * gold it brought. The two share no state; Credit works on the record its caller passes in. Offer
 * asks only when a video is loaded, so a first press may do no more than request one.
 */
#include "game/screens/FreeGold.h"

#include <sstream>

#include "game/framework/TextMeshObserver.h"
#include "game/screens/CommonDialog.h"
#include "game/services/AdsManager.h"
#include "game/services/Funcs.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Screens {

void FreeGold::Offer()
{
    Manager::AdsManager* ads = Manager::AdsManager::Instance();
    if (!ads)
        return;
    if (!ads->isLoadedRewared) {
        Engine::Log::Info("Cant load Ads");
        ads->RequestRewardBasedVideo();
        return;
    }
    CommonDialog* dialog = CommonDialog::Instance();
    if (!dialog)
        return;
    dialog->ClearAllAction();
    dialog->SetTitleAndContent("Alert", "Do you want to watch video?", "Watch");
    // Captures nothing and looks both objects up again, since the answer comes later, when either
    // may be gone.
    dialog->OnOkAction = [] {
        if (Manager::AdsManager* live = Manager::AdsManager::Instance())
            live->UserOptToWatchAd();
        if (CommonDialog* shown = CommonDialog::Instance())
            shown->ClearAllAction();
        Engine::Log::Info("Show Ads");
    };
    dialog->Active(TypeDialog::YesNo);
}

void FreeGold::Credit(std::optional<Manager::User>& user, const Ads::Reward& reward,
                      Manager::TextMeshObserver* goldLabel)
{
    std::ostringstream line;
    line << "HandleRewardBasedVideoRewarded event received for " << reward.amount << " " << reward.type;
    Engine::Log::Info(line.str());
    if (!user)
        return;
    // The record changes first, so the label and the written record carry the same new total.
    user->gold += Manager::AdsManager::RewardToGold(reward.amount);
    if (goldLabel)
        goldLabel->SetText(std::to_string(user->gold));
    Manager::Funcs::writeNewUser(*user);
}

} // namespace Brenso::Game::Screens
