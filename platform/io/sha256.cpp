/*
 * Computes SHA-256 with OpenSSL's EVP interface, either piece by piece or in one call. The digest
 * context is set up on construction and again after each digest, so one object can sum several
 * inputs in turn.
 */
#include "sha256.h"

#include <openssl/evp.h>

namespace pf {

struct Sha256::Context {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  Context() { EVP_DigestInit_ex(md, EVP_sha256(), nullptr); }
  ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : ctx_(std::make_unique<Context>()) {}
Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) { EVP_DigestUpdate(ctx_->md, bytes.data(), bytes.size()); }

std::string Sha256::hexDigest() {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_DigestFinal_ex(ctx_->md, md, &len);
  // A finalised context takes no more data until it is initialised again.
  EVP_DigestInit_ex(ctx_->md, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: byte 0xaf becomes "af". The 32 bytes of the sum give 64 characters.
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

std::string sha256Hex(std::string_view bytes) {
  Sha256 sum;
  sum.update(bytes);
  return sum.hexDigest();
}

}  // namespace pf
