// The cloud's authentication: signs a user in with a credential made from an identity token,
// after checking the token's signature under the installation key, its issuer and that it was
// requested for this project's web client id. A forged or altered token is refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/IdentityToken.h"
#include "platform/cloud/Task.h"

namespace Brenso::Cloud {

struct Credential {
    std::string idToken;
    std::string accessToken;
};

struct AuthUser {
    std::string userId;
    std::string displayName;
};

class CloudAuth {
public:
    CloudAuth(std::vector<unsigned char> key, std::string webClientId);

    static Credential GetCredential(const std::string& idToken, const std::string& accessToken = {})
    {
        return {idToken, accessToken};
    }

    Task<AuthUser> SignInWithCredential(const Credential& credential);
    const std::optional<AuthUser>& CurrentUser() const { return currentUser_; }

private:
    std::vector<unsigned char> key_;
    std::string webClientId_;
    std::optional<AuthUser> currentUser_;
};

} // namespace Brenso::Cloud
