// A bundle's manifest.json on any text, in an archive that holds the one file a sound manifest
// would list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/stored_zip.h"
#include "platform/io/bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string manifest(reinterpret_cast<const char*>(data), size);
  std::string zip = fuzzing::storedZip({{"manifest.json", manifest}, {"pictures/star.txt", "star\n"}});
  pf::BundleManifest parsed;
  pf::checkBundle(zip, "", &parsed);
  return 0;
}
