// Identity tokens of the local sign-in: the user's claims (issuer, audience, user id, display
// name) signed with HMAC-SHA-256 under the installation's key. The text form is
// base64url(claims JSON) "." base64url(signature); any change to either part breaks the signature.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Brenso::Cloud {

struct IdentityClaims {
    std::string issuer;
    std::string audience; // the web client id the token was requested for
    std::string userId;
    std::string displayName;

    bool operator==(const IdentityClaims&) const = default;
};

class IdentityToken {
public:
    static constexpr const char* Issuer = "brenso-local-signin";

    static std::string Issue(const IdentityClaims& claims, const std::vector<unsigned char>& key);
    // The claims of a token signed with `key`; none for a malformed, altered or forged one.
    static std::optional<IdentityClaims> Verify(const std::string& token, const std::vector<unsigned char>& key);
};

} // namespace Brenso::Cloud
