#pragma once
// A small MS-NRBF (binary serialisation) reader and writer for one root object of a class
// whose members are primitives or strings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nrbf {

// Record-type bytes.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0x00,
  ClassWithMembersAndTypes = 0x05,
  BinaryObjectString = 0x06,
  MemberReference = 0x09,
  ObjectNull = 0x0A,
  MessageEnd = 0x0B,
  BinaryLibrary = 0x0C,
};

// Member type bytes of a class record.
enum class BinaryType : std::uint8_t { Primitive = 0, String = 1 };

// Primitive type bytes (4 is unused by the format).
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// A member value we keep: bool, int32 or string (a null string reads as empty).
using Value = std::variant<bool, std::int32_t, std::string>;

struct Member {
  std::string name;
  // Empty when the member has another primitive type; its value is skipped.
  std::optional<Value> value;
};

struct ClassObject {
  std::string className;
  std::vector<Member> members;
};

// One stream: header, library, the class record with its member values, message end.
// Empty strings are written as null records; string objects take ids from 3 upward.
// Members without a value are not written.
std::string write(const ClassObject& object, std::string_view libraryName);

// Reads the root object of a stream; strings that are not valid UTF-8 have each ill-formed
// sequence replaced by U+FFFD. Nothing when the bytes are not such a stream: cut short,
// a bad length, count or id, an unknown record or type, or a root that is not a class object
// with primitive and string members only.
std::optional<ClassObject> read(std::string_view bytes);

}  // namespace nrbf
