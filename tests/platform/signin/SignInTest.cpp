// The local sign-in and the cloud's check of its identity tokens: each outcome the settings name,
// the token a success carries signs the user in, and tokens that were forged, altered or issued
// for another client are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/IdentityToken.h"
#include "platform/cloud/InstallationKey.h"
#include "platform/signin/SignInService.h"

namespace Brenso::SignIn {
namespace {

using Cloud::TaskStatus;
constexpr const char* Client = "client-1.local";

class SignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("brenso-signin-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        key = Cloud::InstallationKey::Load(folder);
        ASSERT_EQ(key.size(), Cloud::InstallationKey::Size);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<SignInService> Service(SignInOutcome outcome, float delay = 0.0f) const
    {
        SignInSettings settings;
        settings.displayName = "Ann";
        settings.userId = "u-42";
        settings.outcome = outcome;
        settings.delaySeconds = delay;
        auto service = std::make_unique<SignInService>(settings, key);
        service->Configure({Client, true});
        return service;
    }

    static Cloud::Task<Cloud::AuthUser> SignInToCloud(Cloud::CloudAuth& auth, const std::string& token)
    {
        return auth.SignInWithCredential(Cloud::CloudAuth::GetCredential(token));
    }

    std::filesystem::path folder;
    std::vector<unsigned char> key;
};

TEST_F(SignInTest, TheSettingsDecideHowTheSignInEnds)
{
    struct Case {
        SignInOutcome outcome;
        TaskStatus status;
    };
    for (const Case c :
         {Case{SignInOutcome::Success, TaskStatus::Succeeded}, Case{SignInOutcome::Cancelled, TaskStatus::Cancelled},
          Case{SignInOutcome::Failed, TaskStatus::Faulted}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        const auto service = Service(c.outcome);
        const Cloud::Task<SignInUser> task = service->SignIn();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Status(), c.status);
        EXPECT_EQ(service->CurrentUser().has_value(), c.status == TaskStatus::Succeeded);
    }
    // A delayed sign-in ends once the delay has passed.
    const auto delayed = Service(SignInOutcome::Success, 0.05f);
    const Cloud::Task<SignInUser> task = delayed->SignIn();
    EXPECT_FALSE(task.IsCompleted());
    for (int i = 0; i < 400 && !task.IsCompleted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(SignInTest, TheTokenOfASuccessSignsTheUserIntoTheCloud)
{
    const auto service = Service(SignInOutcome::Success);
    const Cloud::Task<SignInUser> signedIn = service->SignIn();
    ASSERT_TRUE(signedIn.IsSucceeded());
    const SignInUser& user = signedIn.Result();
    ASSERT_FALSE(user.idToken.empty());

    // The key is the installation's: loaded again it is the same, so the cloud can check it.
    Cloud::CloudAuth auth(Cloud::InstallationKey::Load(folder), Client);
    const Cloud::Task<Cloud::AuthUser> cloud = SignInToCloud(auth, user.idToken);
    ASSERT_TRUE(cloud.IsSucceeded()) << cloud.Error();
    EXPECT_EQ(cloud.Result().userId, "u-42");
    EXPECT_EQ(cloud.Result().displayName, "Ann");
    EXPECT_TRUE(auth.CurrentUser().has_value());

    // Without asking for a token there is none.
    const auto plain = Service(SignInOutcome::Success);
    plain->Configure({Client, false});
    EXPECT_TRUE(plain->SignIn().Result().idToken.empty());
}

TEST_F(SignInTest, ForgedAlteredAndForeignTokensAreRefused)
{
    const std::string good = Service(SignInOutcome::Success)->SignIn().Result().idToken;
    const std::vector<unsigned char> otherKey(Cloud::InstallationKey::Size, 7);
    std::string altered = good;
    altered[3] = altered[3] == 'A' ? 'B' : 'A';
    // The last character of the signature carries only padding in its low bits: flipping one of
    // them must not give a second accepted spelling.
    std::string resigned = good;
    resigned.back() = static_cast<char>(resigned.back() ^ 1);
    std::string otherSignature = good;
    otherSignature[good.find('.') + 1] = otherSignature[good.find('.') + 1] == 'A' ? 'B' : 'A';
    const std::string payloadOnly = good.substr(0, good.find('.'));
    struct Case {
        const char* what;
        std::string token;
    };
    const Case cases[] = {
        {"signed with another key",
         Cloud::IdentityToken::Issue({Cloud::IdentityToken::Issuer, Client, "admin", "Eve"}, otherKey)},
        {"claims changed", altered},
        {"signature respelled", resigned},
        {"signature changed", otherSignature},
        {"no signature", payloadOnly},
        {"not a token", "hello"},
        {"empty", ""},
        {"for another client",
         Cloud::IdentityToken::Issue({Cloud::IdentityToken::Issuer, "other", "u-42", "Ann"}, key)},
        {"from another issuer", Cloud::IdentityToken::Issue({"elsewhere", Client, "u-42", "Ann"}, key)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cloud::CloudAuth auth(key, Client);
        const Cloud::Task<Cloud::AuthUser> task = SignInToCloud(auth, c.token);
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_FALSE(auth.CurrentUser().has_value());
    }
}

} // namespace
} // namespace Brenso::SignIn
