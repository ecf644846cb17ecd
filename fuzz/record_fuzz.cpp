// The save record reader on any bytes. A record it reads must write back to one that reads the
// same: its class name and every member that has a value, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/nrbf/Nrbf.h"

namespace {

std::vector<std::pair<std::string, nrbf::Value>> valued(const nrbf::ClassObject& o) {
  std::vector<std::pair<std::string, nrbf::Value>> out;
  for (const auto& m : o.members)
    if (m.value) out.emplace_back(m.name, *m.value);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto object = nrbf::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!object) return 0;
  auto again = nrbf::read(nrbf::write(*object, "Playroom"));
  if (!again || again->className != object->className || valued(*again) != valued(*object)) std::abort();
  return 0;
}
