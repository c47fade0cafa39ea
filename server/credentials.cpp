// Argon2id, random tokens and digests over libsodium.
#include "server/credentials.h"

#include <sodium.h>

#include <new>
#include <stdexcept>

namespace cloud {

// Wraps libsodium for password hashing, random identifiers and digests. A HashCost sets the work
// hashPassword does; since the encoded string carries its own cost, passwordMatches needs none,
// and hashes made at another cost still verify. initCrypto has to run before the other functions
// are used.
HashCost HashCost::interactive() noexcept {
    return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}
HashCost HashCost::lowest() noexcept {
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

void initCrypto() {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure and
    // repeated calls do no harm.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string hashPassword(std::string_view password, const HashCost& cost) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.ops, cost.memory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc();
    return out;
}

bool passwordMatches(std::string_view password, const std::string& encoded) {
    return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

std::string newToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // 32 bytes become 43 characters without padding; the macro also counts the closing NUL.
    char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(out, sizeof out, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(bytes, sizeof bytes);
    return out;
}

std::string newPlayerId() {
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char out[sizeof bytes * 2 + 1];
    sodium_bin2hex(out, sizeof out, bytes, sizeof bytes);
    return out;
}

std::string digest(std::string_view text) {
    unsigned char hash[32];
    // No key is passed, so equal texts give equal digests and the result can serve as a lookup
    // key.
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    char out[sizeof hash * 2 + 1];
    sodium_bin2hex(out, sizeof out, hash, sizeof hash);
    return out;
}

}  // namespace cloud
