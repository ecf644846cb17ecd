// The bundle unpacker on any bytes, unpacking into a folder of its own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/bundle.h"

namespace {

// A folder of this process's own, removed at exit.
struct Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("playroom-bundle-fuzz-" + std::to_string(getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string& folder() {
  static const Folder f;
  static const std::string unpacked = (f.path / "unpacked").string();
  return unpacked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pf::BundleManifest manifest;
  pf::unpackBundle(std::string_view(reinterpret_cast<const char*>(data), size), folder(), "", &manifest);
  return 0;
}
