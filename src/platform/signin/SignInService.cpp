/*
 * Simulates a sign-in whose result is fixed in advance by stored settings. FromStored reads them,
 * Configure says whether an identity token is wanted, and SignIn decides the result at once and
 * hands it to a Cloud::Task, directly or from a waiting thread. Configure therefore has to come
 * before SignIn to affect that attempt. Waiting threads stay in waits_ until the service is
 * destroyed.
 */
#include "platform/signin/SignInService.h"

#include <algorithm>

#include "platform/cloud/IdentityToken.h"
#include "platform/engine/Settings.h"

namespace Brenso::SignIn {

SignInSettings SignInSettings::FromStored()
{
    SignInSettings settings;
    settings.displayName = Engine::Settings::GetString(DisplayName, DefaultDisplayName);
    settings.userId = Engine::Settings::GetString(UserId, DefaultUserId);
    const std::string outcome = Engine::Settings::GetString(Outcome, "success");
    settings.outcome = outcome == "success"     ? SignInOutcome::Success
                       : outcome == "cancelled" ? SignInOutcome::Cancelled
                                                : SignInOutcome::Failed;
    // A negative stored delay becomes 0, which SignIn treats as finishing at once.
    settings.delaySeconds = std::max(0.0f, Engine::Settings::GetFloat(DelaySeconds, 0.0f));
    return settings;
}

std::string SignInSettings::StoredWebClientId() { return Engine::Settings::GetString(WebClientId, DefaultWebClientId); }

SignInService::SignInService(SignInSettings settings, std::vector<unsigned char> key, Cloud::MainThreadPost post)
    : settings_(std::move(settings)), key_(std::move(key)), post_(std::move(post))
{}

// waits_ is the last member declared, so it is destroyed first: each jthread is asked to stop and
// joined while the other members still exist.
SignInService::~SignInService() = default; // the waits join

Cloud::Task<SignInUser> SignInService::SignIn()
{
    Cloud::TaskSource<SignInUser> source(post_);
    Cloud::Task<SignInUser> task = source.GetTask();
    std::optional<SignInUser> user;
    if (settings_.outcome == SignInOutcome::Success) {
        user = SignInUser{settings_.displayName, settings_.userId, {}};
        if (configuration_.requestIdToken)
            user->idToken = Cloud::IdentityToken::Issue(
                {Cloud::IdentityToken::Issuer, configuration_.webClientId, settings_.userId, settings_.displayName},
                key_);
        // CurrentUser changes here, before the delay has passed. A cancelled or failed attempt
        // leaves the earlier user in place.
        currentUser_ = user;
    }
    const SignInOutcome outcome = settings_.outcome;
    // Captures copies and not `this`, so a later change to the service does not alter an attempt
    // under way.
    auto finish = [source, user, outcome]() mutable {
        switch (outcome) {
        case SignInOutcome::Success:
            source.SetResult(*user);
            break;
        case SignInOutcome::Cancelled:
            source.SetCancelled("the player cancelled the sign-in");
            break;
        case SignInOutcome::Failed:
            source.SetError("the sign-in failed");
            break;
        }
    };
    // Without a delay, finish runs on the caller's thread before SignIn returns.
    if (settings_.delaySeconds <= 0.0f) {
        finish();
        return task;
    }
    const auto delay = std::chrono::duration<float>(settings_.delaySeconds);
    waits_.emplace_back([finish, delay](std::stop_token stop) mutable {
        const auto end = std::chrono::steady_clock::now() + delay;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Also reached after a stop request, so destroying the service ends the wait early but
        // still completes the task.
        finish();
    });
    return task;
}

} // namespace Brenso::SignIn
