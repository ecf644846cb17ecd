#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "shell/DataHelper.h"
#include "stream_builder.h"

using namespace testing_nrbf;

namespace {

// Valid files to start from: plain, with extra members of many types, with a reference.
std::vector<std::string> seeds() {
  std::vector<std::string> out;
  out.push_back(DataHelper::Encode(sampleRecord()));
  out.push_back(DataHelper::Encode(GameData{}));
  std::vector<M> ms = knownMembers(sampleRecord());
  ms[12] = refM("inHouseAdURL", 3);
  ms.insert(ms.begin() + 4, {prim("d", 6, std::string(8, '\x40')), prim("c", 3, "\xE2\x9C\x93"),
                             prim("m", 5, lps("1.5")), strM("s", 9, "extra"), refM("r", 9)});
  out.push_back(stream("GameData", ms));
  return out;
}

std::string mutate(std::string s, std::mt19937& rng) {
  auto pick = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(rng() % n); };
  static const std::uint8_t kInteresting[] = {0x00, 0x01, 0x05, 0x06, 0x09, 0x0A, 0x0B, 0x0C, 0x7F, 0x80, 0xFF};
  const int edits = 1 + int(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 6) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= char(1u << (rng() % 8));
        break;
      case 1:  // a byte the format gives meaning to
        if (!s.empty()) s[pick(s.size())] = char(kInteresting[pick(sizeof kInteresting)]);
        break;
      case 2: {  // an extreme int32
        if (s.size() < 4) break;
        static const std::uint32_t kInts[] = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0, 3, 1000000};
        std::uint32_t v = kInts[pick(6)];
        std::size_t at = pick(s.size() - 3);
        for (int i = 0; i < 4; ++i) s[at + i] = char(v >> (8 * i));
        break;
      }
      case 3:  // cut short
        s.resize(pick(s.size() + 1));
        break;
      case 4: {  // drop a run
        std::size_t at = pick(s.size() + 1);
        s.erase(at, pick(9));
        break;
      }
      case 5: {  // insert random bytes
        std::size_t at = pick(s.size() + 1);
        std::string junk(1 + pick(8), '\0');
        for (char& c : junk) c = char(rng());
        s.insert(at, junk);
        break;
      }
    }
  }
  return s;
}

}  // namespace

// Damaged files never crash the reader; whatever it accepts is a record that writes and reads back.
TEST(SaveRecordFuzz, MutatedFilesAreReadSafely) {
  const std::vector<std::string> base = seeds();
  for (const std::string& b : base) ASSERT_TRUE(DataHelper::Decode(b).has_value());
  std::mt19937 rng(20261227);
  int accepted = 0;
  for (int i = 0; i < 100000; ++i) {
    const std::string bytes = mutate(base[i % base.size()], rng);
    std::optional<GameData> d = DataHelper::Decode(bytes);
    if (!d) continue;
    ++accepted;
    ASSERT_EQ(DataHelper::Decode(DataHelper::Encode(*d)), d) << "case " << i;
  }
  // Some mutations (a flipped bool, a changed digit) still give a readable file.
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, 100000);
}
