// The sign-in service of the developers' test scene, a local identity provider: who signs in
// (display name, user id), how the attempt ends (success, cancelled, failed) and after how long
// are settings, and a successful sign-in that asked for one carries an identity token for the
// configured web client id, signed with the installation key.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/CloudOptions.h"
#include "platform/cloud/Task.h"

namespace Brenso::SignIn {

struct SignInConfiguration {
    std::string webClientId;
    bool requestIdToken = false;
};

struct SignInUser {
    std::string displayName;
    std::string userId;
    std::string idToken; // empty unless requested
};

enum class SignInOutcome { Success, Cancelled, Failed };

struct SignInSettings {
    static constexpr const char* DisplayName = "SIGNIN_DISPLAY_NAME";
    static constexpr const char* UserId = "SIGNIN_USER_ID";
    static constexpr const char* Outcome = "SIGNIN_OUTCOME"; // "success", "cancelled" or "failed"
    static constexpr const char* DelaySeconds = "SIGNIN_DELAY";
    static constexpr const char* WebClientId = "SIGNIN_WEB_CLIENT_ID";

    static constexpr const char* DefaultDisplayName = "Local Player";
    static constexpr const char* DefaultUserId = "local-player";
    static constexpr const char* DefaultWebClientId = "brenso-devscenes.local";

    std::string displayName = DefaultDisplayName;
    std::string userId = DefaultUserId;
    SignInOutcome outcome = SignInOutcome::Success;
    float delaySeconds = 0.0f;

    // The stored settings; an outcome of another word reads as a failure.
    static SignInSettings FromStored();
    static std::string StoredWebClientId();
};

class SignInService {
public:
    SignInService(SignInSettings settings, std::vector<unsigned char> key, Cloud::MainThreadPost post = {});
    ~SignInService();
    SignInService(const SignInService&) = delete;
    SignInService& operator=(const SignInService&) = delete;

    void Configure(SignInConfiguration configuration) { configuration_ = std::move(configuration); }
    const std::optional<SignInUser>& CurrentUser() const { return currentUser_; }

    // Completes on the main thread (through the post) after the configured delay.
    Cloud::Task<SignInUser> SignIn();

private:
    SignInSettings settings_;
    std::vector<unsigned char> key_;
    Cloud::MainThreadPost post_;
    SignInConfiguration configuration_;
    std::optional<SignInUser> currentUser_;
    std::vector<std::jthread> waits_;
};

} // namespace Brenso::SignIn
