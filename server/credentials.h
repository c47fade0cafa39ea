// Passwords and session tokens: Argon2id hashes (libsodium), random tokens kept only as their hash.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cloud {

// Argon2id cost. The default is libsodium's interactive level; tests may lower it.
struct HashCost {
    unsigned long long ops;
    std::size_t memory;
    static HashCost interactive() noexcept;
    static HashCost lowest() noexcept;
};

// Starts libsodium once; throws when it cannot.
void initCrypto();

// The encoded Argon2id hash (salt and cost inside); throws when out of memory.
[[nodiscard]] std::string hashPassword(std::string_view password, const HashCost& cost);
// Constant-time check (libsodium's verify) of a password against an encoded hash.
[[nodiscard]] bool passwordMatches(std::string_view password, const std::string& encoded);

// 32 random bytes in URL-safe base64.
[[nodiscard]] std::string newToken();
// 16 random bytes in hex.
[[nodiscard]] std::string newPlayerId();
// BLAKE2b-256 of the text in hex: what the store keeps of a token, and the key of a rate limit.
[[nodiscard]] std::string digest(std::string_view text);

}  // namespace cloud
