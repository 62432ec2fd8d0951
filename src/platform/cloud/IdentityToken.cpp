/*
 * Turns a user's claims into signed text and gives them back only when the signature matches.
 * Issuing dumps the claims as JSON, encodes that as base64url and signs the encoded text, not the
 * JSON. Verifying recomputes the signature over the payload text as received and compares it
 * before decoding or parsing that payload, so JSON that was not signed does not reach the parser.
 * Both directions need the same key, and nothing is kept between calls.
 */
#include "platform/cloud/IdentityToken.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace Brenso::Cloud {

namespace {

constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t MaxTokenLength = 8192;

// Takes six bits at a time from the top of the collected bits and writes no "=" padding. The byte
// 65 ("A") gives 16, then its last two bits shifted up to 16 again, so the text is "QQ".
std::string Base64Url(const std::string& bytes)
{
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const unsigned char c : bytes) {
        value = (value << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(Alphabet[(value >> bits) & 63u]);
        }
    }
    if (bits > 0)
        out.push_back(Alphabet[(value << (6 - bits)) & 63u]);
    return out;
}

std::optional<std::string> FromBase64Url(const std::string& text)
{
    std::array<int, 256> index{};
    // -1 marks characters outside the alphabet, including "=" and ".", so padded text and a token
    // with a second dot are refused.
    index.fill(-1);
    for (int i = 0; i < 64; ++i)
        index[static_cast<unsigned char>(Alphabet[i])] = i;
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const unsigned char c : text) {
        if (index[c] < 0)
            return std::nullopt;
        value = (value << 6) | static_cast<unsigned>(index[c]);
        bits += 6;
        // "QQ" collects 12 bits, emits byte 65 and leaves four zero bits, so it is accepted; "QR"
        // leaves 0001 and is refused. A lone last character leaves six bits, too few for a byte,
        // and is refused too.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((value >> bits) & 0xffu));
        }
    }
    // Only the canonical text of the bytes is accepted: leftover bits must be zero, so that no
    // second spelling of a signature passes as the same signature.
    if (bits >= 6 || (value & ((1u << bits) - 1u)) != 0)
        return std::nullopt;
    return out;
}

// An empty result stands for failure, from an empty key or a failed HMAC call. Callers must test
// for it before comparing.
std::string Signature(const std::string& payload, const std::vector<unsigned char>& key)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned length = 0;
    if (key.empty() ||
        !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac.data(), &length))
        return {};
    return std::string(reinterpret_cast<const char*>(mac.data()), length);
}

} // namespace

std::string IdentityToken::Issue(const IdentityClaims& claims, const std::vector<unsigned char>& key)
{
    const nlohmann::json body = {
        {"iss", claims.issuer}, {"aud", claims.audience}, {"sub", claims.userId}, {"name", claims.displayName}};
    const std::string payload = Base64Url(body.dump());
    return payload + "." + Base64Url(Signature(payload, key));
}

std::optional<IdentityClaims> IdentityToken::Verify(const std::string& token, const std::vector<unsigned char>& key)
{
    if (key.empty() || token.size() > MaxTokenLength)
        return std::nullopt;
    const std::size_t dot = token.find('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const std::string payload = token.substr(0, dot);
    const std::optional<std::string> given = FromBase64Url(token.substr(dot + 1));
    const std::string expected = Signature(payload, key);
    // The sizes must be equal before the comparison, which reads expected.size() bytes from both
    // buffers. CRYPTO_memcmp takes the same time wherever the first difference lies, so timing
    // does not show how much of a signature matched.
    if (!given || expected.empty() || given->size() != expected.size() ||
        CRYPTO_memcmp(given->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    const std::optional<std::string> text = FromBase64Url(payload);
    if (!text)
        return std::nullopt;
    // A missing claim, a claim that is not text and malformed JSON all throw types derived from
    // json::exception, so each ends as no claims.
    try {
        const nlohmann::json body = nlohmann::json::parse(*text);
        return IdentityClaims{body.at("iss").get<std::string>(), body.at("aud").get<std::string>(),
                              body.at("sub").get<std::string>(), body.at("name").get<std::string>()};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace Brenso::Cloud
