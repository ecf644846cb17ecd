#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace pf {

// Lower-case hex SHA-256 of the bytes.
std::string sha256Hex(std::string_view bytes);

// The same sum over bytes given piece by piece.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void update(std::string_view bytes);
  // The sum of everything given so far; the object starts over afterwards.
  std::string hexDigest();

 private:
  struct Context;
  std::unique_ptr<Context> ctx_;
};

}  // namespace pf
