/*
 * Turns a credential's identity token into the current user. SignInWithCredential verifies the
 * token under the key, then compares issuer and web client id, and settles the outcome before
 * returning the task. A refused token leaves the previous user in place.
 */
#include "platform/cloud/CloudAuth.h"

namespace Brenso::Cloud {

CloudAuth::CloudAuth(std::vector<unsigned char> key, std::string webClientId)
    : key_(std::move(key)), webClientId_(std::move(webClientId))
{}

Task<AuthUser> CloudAuth::SignInWithCredential(const Credential& credential)
{
    TaskSource<AuthUser> source;
    const std::optional<IdentityClaims> claims = IdentityToken::Verify(credential.idToken, key_);
    if (!claims)
        source.SetError("the identity token is not valid");
    else if (claims->issuer != IdentityToken::Issuer || claims->audience != webClientId_)
        source.SetError("the identity token was not issued for this project");
    else {
        currentUser_ = AuthUser{claims->userId, claims->displayName};
        source.SetResult(*currentUser_);
    }
    return source.GetTask();
}

} // namespace Brenso::Cloud
