/*
 * Turns a ClassObject into a binary stream and back. Writing appends to one string through the put
 * helpers; reading moves a Cursor forward over the input and gives up at the first thing that does
 * not fit. Both sides follow the same order: header, library, class name, member names, member
 * types, library id, values, end record. Because names, types and values lie in separate runs,
 * they are matched by index alone, so each pass must visit the members in the same order.
 */
#include "shell/nrbf/Nrbf.h"

#include <map>
#include <set>

namespace nrbf {

namespace {

// ---- writing ----

void putU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }

// Lowest byte first, whatever the byte order of the machine. The cast to unsigned keeps the shifts
// well defined for negative values: -1 becomes four 0xFF bytes.
void putI32(std::string& out, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) putU8(out, static_cast<std::uint8_t>(u >> (8 * i)));
}

// UTF-8 byte count as a 7-bit variable-length integer, then the bytes.
void putString(std::string& out, std::string_view s) {
  auto n = static_cast<std::uint32_t>(s.size());
  // Seven bits at a time, lowest first, with the top bit set while more follow. A length of 300
  // becomes 0xAC 0x02.
  while (n >= 0x80) {
    putU8(out, static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  putU8(out, static_cast<std::uint8_t>(n));
  out.append(s);
}

void putRecord(std::string& out, RecordType t) { putU8(out, static_cast<std::uint8_t>(t)); }

// ---- reading ----

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it does not start with one;
// `prefix` gets the length of the longest start of a valid sequence (at least 1).
std::size_t validSequence(std::string_view s, std::size_t& prefix) {
  // The caller must pass at least one byte, since the lead byte is read without a check.
  auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = at(0);
  prefix = 1;
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  std::uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second byte
  // 0xC0 and 0xC1 could only start overlong forms, so two-byte leads begin at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (i >= s.size()) return 0;
    const std::uint8_t b = at(i);
    if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return 0;
    // Counts the bytes accepted so far, so a failure at the next byte tells the caller how much to
    // replace as one unit.
    prefix = i + 1;
  }
  return n;
}

// The text with every ill-formed sequence replaced by U+FFFD, so that whatever is read can be
// written back as valid UTF-8.
std::string toValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    std::size_t prefix = 1;
    std::size_t n = validSequence(s, prefix);
    if (n > 0) {
      out.append(s.substr(0, n));
      s.remove_prefix(n);
    } else {
      out.append("\xEF\xBF\xBD");
      // Drops only the broken part, so the next good character survives: E2 82 41 becomes one
      // U+FFFD followed by "A". prefix is at least 1, so the loop always moves on.
      s.remove_prefix(prefix);
    }
  }
  return out;
}

// Bounded reads over the input: every read fails rather than pass the end.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  // pos_ never passes the end, so this subtraction cannot wrap round.
  std::size_t left() const { return bytes_.size() - pos_; }

  bool u8(std::uint8_t& v) {
    if (left() < 1) return false;
    v = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }

  bool i32(std::int32_t& v) {
    // Checked before any byte is taken, so a failed read leaves the position where it was.
    if (left() < 4) return false;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    v = static_cast<std::int32_t>(u);
    return true;
  }

  bool skip(std::size_t n) {
    if (left() < n) return false;
    pos_ += n;
    return true;
  }

  // A length-prefixed string: at most five length bytes, a length up to 2^31-1 that fits the input.
  bool string(std::string& s) {
    std::uint32_t n = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      if (!u8(b)) return false;
      // The fifth byte lands at bit 28, so only three bits fit below the sign bit of an int32. The
      // test also refuses a set top bit here, which ends the loop after five bytes at most.
      if (i == 4 && b > 0x07) return false;
      n |= std::uint32_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (n > left()) return false;
    // The position advances by the n bytes of the input, not by the length of s, which can differ
    // after replacements.
    s = toValidUtf8(bytes_.substr(pos_, n));
    pos_ += n;
    return true;
  }

  bool skipString() {
    std::string s;
    return string(s);
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// These are the values of PrimitiveType. Checking here lets the caller cast the byte to the enum
// and know that readPrimitive has a case for it.
bool isKnownPrimitive(std::uint8_t t) { return t >= 1 && t <= 16 && t != 4; }

// Reads one primitive value; keeps it when it is a bool or an int32.
bool readPrimitive(Cursor& in, PrimitiveType type, std::optional<Value>& value) {
  switch (type) {
    case PrimitiveType::Boolean: {
      std::uint8_t b = 0;
      if (!in.u8(b)) return false;
      value = (b != 0);
      return true;
    }
    case PrimitiveType::Int32: {
      std::int32_t v = 0;
      if (!in.i32(v)) return false;
      value = v;
      return true;
    }
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return in.skip(1);
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return in.skip(2);
    case PrimitiveType::Single:
    case PrimitiveType::UInt32:
      return in.skip(4);
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return in.skip(8);
    case PrimitiveType::Char: {
      // One UTF-8 encoded character: the lead byte gives its length.
      std::uint8_t lead = 0;
      if (!in.u8(lead)) return false;
      if (lead < 0x80) return true;
      if (lead >= 0xC0 && lead < 0xE0) return in.skip(1);
      if (lead >= 0xE0 && lead < 0xF0) return in.skip(2);
      if (lead >= 0xF0 && lead < 0xF8) return in.skip(3);
      return false;
    }
    case PrimitiveType::Decimal:
      // A decimal is stored as length-prefixed text, so its size is not fixed.
      return in.skipString();
  }
  return false;
}

}  // namespace

std::string write(const ClassObject& object, std::string_view libraryName) {
  constexpr std::int32_t kRootId = 1;
  constexpr std::int32_t kLibraryId = 2;
  // Filtered once, so that the count, names, types and values below all speak of the same members.
  std::vector<const Member*> members;
  for (const Member& m : object.members)
    if (m.value) members.push_back(&m);

  std::string out;
  putRecord(out, RecordType::SerializedStreamHeader);
  putI32(out, kRootId);
  putI32(out, -1);  // header id
  putI32(out, 1);   // major version
  putI32(out, 0);   // minor version

  putRecord(out, RecordType::BinaryLibrary);
  putI32(out, kLibraryId);
  putString(out, libraryName);

  putRecord(out, RecordType::ClassWithMembersAndTypes);
  putI32(out, kRootId);
  putString(out, object.className);
  putI32(out, static_cast<std::int32_t>(members.size()));
  for (const Member* m : members) putString(out, m->name);
  for (const Member* m : members) {
    bool isString = std::holds_alternative<std::string>(*m->value);
    putU8(out, static_cast<std::uint8_t>(isString ? BinaryType::String : BinaryType::Primitive));
  }
  // Only primitives have an extra type byte here; a string member adds nothing, and read skips it
  // in the same way.
  for (const Member* m : members) {
    if (std::holds_alternative<bool>(*m->value)) putU8(out, static_cast<std::uint8_t>(PrimitiveType::Boolean));
    if (std::holds_alternative<std::int32_t>(*m->value)) putU8(out, static_cast<std::uint8_t>(PrimitiveType::Int32));
  }
  putI32(out, kLibraryId);

  // Ids 1 and 2 belong to the root and the library. Null records take no id, so the strings "a",
  // "" and "b" use 3 and 4.
  std::int32_t nextId = 3;
  for (const Member* m : members) {
    if (const bool* b = std::get_if<bool>(&*m->value)) {
      putU8(out, *b ? 1 : 0);
    } else if (const std::int32_t* i = std::get_if<std::int32_t>(&*m->value)) {
      putI32(out, *i);
    } else {
      const std::string& s = std::get<std::string>(*m->value);
      // read turns a null record back into an empty string, so the value survives a round trip.
      if (s.empty()) {
        putRecord(out, RecordType::ObjectNull);
      } else {
        putRecord(out, RecordType::BinaryObjectString);
        putI32(out, nextId++);
        putString(out, s);
      }
    }
  }
  putRecord(out, RecordType::MessageEnd);
  return out;
}

// Every failure returns nothing at once, so a caller never sees a half-filled object.
std::optional<ClassObject> read(std::string_view bytes) {
  Cursor in(bytes);
  std::uint8_t record = 0;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.u8(record) || record != std::uint8_t(RecordType::SerializedStreamHeader)) return std::nullopt;
  if (!in.i32(rootId) || !in.i32(headerId) || !in.i32(major) || !in.i32(minor)) return std::nullopt;
  // Only format version 1.0 is accepted, the one write produces. The header id is read but not
  // compared.
  if (major != 1 || minor != 0) return std::nullopt;

  // Libraries, then the root object's class record.
  std::set<std::int32_t> libraries;
  for (;;) {
    if (!in.u8(record)) return std::nullopt;
    if (record == std::uint8_t(RecordType::ClassWithMembersAndTypes)) break;
    if (record != std::uint8_t(RecordType::BinaryLibrary)) return std::nullopt;
    std::int32_t id = 0;
    // insert reports whether the id was new; a library id that appears twice rejects the stream.
    if (!in.i32(id) || !in.skipString() || !libraries.insert(id).second) return std::nullopt;
  }

  ClassObject object;
  std::int32_t objectId = 0, count = 0;
  if (!in.i32(objectId) || objectId != rootId || !in.string(object.className)) return std::nullopt;
  // Each member takes at least a name byte and a type byte.
  if (!in.i32(count) || count < 0 || static_cast<std::size_t>(count) > in.left() / 2) return std::nullopt;
  object.members.resize(static_cast<std::size_t>(count));
  for (Member& m : object.members)
    if (!in.string(m.name)) return std::nullopt;
  std::vector<BinaryType> types(object.members.size());
  for (BinaryType& t : types) {
    std::uint8_t b = 0;
    if (!in.u8(b) || b > std::uint8_t(BinaryType::String)) return std::nullopt;
    t = static_cast<BinaryType>(b);
  }
  std::vector<PrimitiveType> primitives(object.members.size());
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Entries for string members stay zero and are not used later, since the value loop looks at
    // types first.
    if (types[i] != BinaryType::Primitive) continue;
    std::uint8_t b = 0;
    if (!in.u8(b) || !isKnownPrimitive(b)) return std::nullopt;
    primitives[i] = static_cast<PrimitiveType>(b);
  }
  std::int32_t libraryId = 0;
  // The class must name a library already declared above, so a stream without any library record
  // is refused.
  if (!in.i32(libraryId) || !libraries.count(libraryId)) return std::nullopt;

  // Member values; strings may be objects, nulls or references to earlier string objects.
  std::map<std::int32_t, std::string> strings;
  for (std::size_t i = 0; i < object.members.size(); ++i) {
    Member& m = object.members[i];
    if (types[i] == BinaryType::Primitive) {
      if (!readPrimitive(in, primitives[i], m.value)) return std::nullopt;
      continue;
    }
    if (!in.u8(record)) return std::nullopt;
    if (record == std::uint8_t(RecordType::ObjectNull)) {
      m.value = std::string();
    } else if (record == std::uint8_t(RecordType::BinaryObjectString)) {
      std::int32_t id = 0;
      std::string s;
      if (!in.i32(id) || id == rootId || !in.string(s)) return std::nullopt;
      // Object ids must be unique: a second string with the same id ends the read, as does one
      // that uses the root's id.
      auto [it, fresh] = strings.emplace(id, std::move(s));
      if (!fresh) return std::nullopt;
      m.value = it->second;
    } else if (record == std::uint8_t(RecordType::MemberReference)) {
      std::int32_t id = 0;
      if (!in.i32(id)) return std::nullopt;
      // Only strings met earlier are in the map, so a reference to a later one, or to the root,
      // fails.
      auto it = strings.find(id);
      if (it == strings.end()) return std::nullopt;
      m.value = it->second;
    } else {
      return std::nullopt;
    }
  }
  // The end record must follow the last value directly. Bytes after it are not looked at.
  if (!in.u8(record) || record != std::uint8_t(RecordType::MessageEnd)) return std::nullopt;
  return object;
}

}  // namespace nrbf
