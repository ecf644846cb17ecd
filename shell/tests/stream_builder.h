/*
 * Puts together byte streams in the .NET binary serialisation format so that a reader can be
 * tested without sample files. Small helpers encode numbers and strings, the member makers wrap
 * them into M values, and stream() joins these into one complete message. For a whole game record,
 * knownMembers() turns a GameData, such as the one from sampleRecord(), into the list that
 * stream() takes. Tests can also pass their own lists, with members missing, added or of another
 * type.
 */
#pragma once
// Builds binary serialisation streams by hand, member by member, for reader tests.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "shell/GameData.h"

namespace testing_nrbf {

// Four bytes, lowest first. The shift works on the unsigned value, so negatives come out in two's
// complement: -7 gives F9 FF FF FF.
inline std::string i32(std::int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i)));
  return s;
}

// The length goes first, seven bits to a byte from the low end, with the top bit set while more
// follow: 200 becomes C8 01. The loop body runs at least once, so an empty text still gets its
// zero length byte.
inline std::string lps(const std::string& text) {
  std::string s;
  std::uint32_t n = static_cast<std::uint32_t>(text.size());
  do {
    std::uint8_t b = n & 0x7F;
    n >>= 7;
    s.push_back(static_cast<char>(n ? (b | 0x80) : b));
  } while (n);
  return s + text;
}

// One member: its name, member type byte, primitive type byte (primitives only) and value bytes.
struct M {
  std::string name;
  std::uint8_t binaryType;
  // Written to the stream only when binaryType is 0; other members leave it at 0.
  std::uint8_t primitive;
  std::string value;
};

inline M prim(const std::string& name, std::uint8_t code, const std::string& bytes) { return {name, 0, code, bytes}; }
inline M boolM(const std::string& name, bool v) { return prim(name, 1, std::string(1, v ? '\1' : '\0')); }
inline M intM(const std::string& name, std::int32_t v) { return prim(name, 8, i32(v)); }
// A string is an object with its own id, which must differ from 1 (the root), 2 (the library) and
// the other strings in the stream.
inline M strM(const std::string& name, std::int32_t id, const std::string& v) {
  return {name, 1, 0, "\x06" + i32(id) + lps(v)};
}
inline M nullM(const std::string& name) { return {name, 1, 0, "\x0A"}; }
// Holds only an id; the object it points to has to be supplied by another member.
inline M refM(const std::string& name, std::int32_t id) { return {name, 1, 0, "\x09" + i32(id)}; }

// Header (root 1), library 2, the class record of `members`, their values, message end.
inline std::string stream(const std::string& className, const std::vector<M>& members) {
  // The zero byte is built by count because a "\0" literal would be read as an empty string. The
  // root id 1 has to match the class record's id below.
  std::string s = std::string(1, '\0') + i32(1) + i32(-1) + i32(1) + i32(0);
  s += "\x0C" + i32(2) + lps("SomeLibrary");
  s += "\x05" + i32(1) + lps(className) + i32(static_cast<std::int32_t>(members.size()));
  for (const M& m : members) s += lps(m.name);
  // Names, type bytes and primitive codes each form a run of their own, so the members are walked
  // once per run and always in the same order.
  for (const M& m : members) s.push_back(static_cast<char>(m.binaryType));
  for (const M& m : members)
    if (m.binaryType == 0) s.push_back(static_cast<char>(m.primitive));
  // Refers back to the library record written above, so both must use 2.
  s += i32(2);
  for (const M& m : members) s += m.value;
  s += "\x0B";
  return s;
}

// The 15 known members of `d` in file order; non-empty strings as objects 3 and 4.
inline std::vector<M> knownMembers(const GameData& d) {
  std::int32_t id = 3;
  // An id is used up only by a non-empty string: if inHouseFileId is empty, inHouseAdURL gets 3
  // instead of 4.
  auto str = [&](const std::string& name, const std::string& v) { return v.empty() ? nullM(name) : strM(name, id++, v); };
  std::vector<M> ms;
  ms.push_back(intM("timesPlayed", d.timesPlayed));
  ms.push_back(boolM("welcomePop", d.welcomePop));
  ms.push_back(boolM("isChildLockOff", d.isChildLockOff));
  ms.push_back(boolM("isMusicOn", d.isMusicOn));
  ms.push_back(boolM("isSoundOn", d.isSoundOn));
  ms.push_back(boolM("isMute", d.isMute));
  ms.push_back(boolM("isRateUsNever", d.isRateUsNever));
  ms.push_back(boolM("isLongPress", d.isLongPress));
  ms.push_back(boolM("isUsaEnglish", d.isUsaEnglish));
  ms.push_back(boolM("hasAsseteBundelDownloded", d.hasAsseteBundelDownloded));
  ms.push_back(intM("inHouseAdNumber", d.inHouseAdNumber));
  ms.push_back(str("inHouseFileId", d.inHouseFileId));
  ms.push_back(str("inHouseAdURL", d.inHouseAdURL));
  ms.push_back(boolM("isInHouseAdClicked", d.isInHouseAdClicked));
  ms.push_back(intM("numberOfTimeInhouseAdsShow", d.numberOfTimeInhouseAdsShow));
  return ms;
}

// A record with every member set and unlike its neighbours.
inline GameData sampleRecord() {
  GameData d;
  d.timesPlayed = 41;
  d.welcomePop = true;
  d.isChildLockOff = false;
  d.isMusicOn = true;
  d.isSoundOn = false;
  d.isMute = true;
  d.isRateUsNever = false;
  d.isLongPress = true;
  d.isUsaEnglish = true;
  d.hasAsseteBundelDownloded = false;
  // A negative number exercises the sign through all four bytes.
  d.inHouseAdNumber = -7;
  d.inHouseFileId = "com.example.trains";
  d.inHouseAdURL = "https://example.com/store?id=trains";
  d.isInHouseAdClicked = true;
  // 123456 is 0x1E240 and is stored as 40 E2 01 00, so a wrong byte order shows.
  d.numberOfTimeInhouseAdsShow = 123456;
  return d;
}

}  // namespace testing_nrbf

// Readable test failures.
inline void PrintTo(const GameData& d, std::ostream* os) {
  *os << "{" << d.timesPlayed << " " << d.welcomePop << d.isChildLockOff << d.isMusicOn << d.isSoundOn << d.isMute
      << d.isRateUsNever << d.isLongPress << d.isUsaEnglish << d.hasAsseteBundelDownloded << " " << d.inHouseAdNumber
      << " '" << d.inHouseFileId << "' '" << d.inHouseAdURL << "' " << d.isInHouseAdClicked << " "
      << d.numberOfTimeInhouseAdsShow << "}";
}
