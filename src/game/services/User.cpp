// Mapping between User and its database record.
#include "game/services/User.h"

#include "platform/cloud/ServerValue.h"

namespace Brenso::Game::Manager {

nlohmann::json User::ToRecord() const
{
    // These keys are the ones FromRecord reads back by literal name, so renaming one means
    // changing both methods and any records already stored.
    return nlohmann::json{{"breakingLevelId", breakingLevelId},
                          {"skipNumber", skipNumber},
                          {"userId", userId},
                          {"gold", gold},
                          {"timestamp", Cloud::ServerValue::Timestamp()}};
}

User User::FromRecord(std::string userId, const Cloud::DataSnapshot& record)
{
    // Built with the default constructor, not the new-player one, so a record without a "gold"
    // child gives 0 rather than 100.
    User user;
    user.userId = std::move(userId);
    user.breakingLevelId = record.Child("breakingLevelId").ToInt32();
    user.skipNumber = record.Child("skipNumber").ToInt32();
    user.gold = record.Child("gold").ToInt32();
    return user;
}

} // namespace Brenso::Game::Manager
