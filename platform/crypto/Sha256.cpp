#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>

#include <memory>
#include <new>

namespace platform::crypto {

Sha256Digest sha256(std::string_view bytes) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context) throw std::bad_alloc();
    Sha256Digest digest{};
    unsigned int length = 0;
    // With a live context and the built-in digest these calls fail only when memory runs out.
    if (EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size())
        throw std::bad_alloc();
    return digest;
}

} // namespace platform::crypto
