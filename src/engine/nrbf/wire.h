#pragma once
// Record tags and fixed sizes shared by the stream reader and writer.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/nrbf/nrbf.h"

namespace engine::nrbf::wire {

enum class Record : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Bytes of a primitive on the wire; 0 for the variable-length ones (Char, Decimal) and for unknown codes.
inline std::size_t FixedSize(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

inline bool IsKnownPrimitive(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

// What a record in a slot of a declared type may be: a reference to a string record in a string slot, and so on.
enum class Want : std::uint8_t { Any, String, Object, Array };

inline Want WantFor(TypeRef::Kind kind, std::string_view class_name) {
  switch (kind) {
    case TypeRef::Kind::String: return Want::String;
    case TypeRef::Kind::ObjectArray:
    case TypeRef::Kind::StringArray:
    case TypeRef::Kind::PrimitiveArray: return Want::Array;
    case TypeRef::Kind::SystemClass:
    case TypeRef::Kind::Class: return class_name.ends_with("[]") ? Want::Array : Want::Object;
    default: return Want::Any;
  }
}

// Whether a record of this class may be made: a registered class of the options or a platform type (primitives,
// lists, dictionaries, hash sets, pairs, GUIDs, comparers) whose generic arguments are allowed in turn.
bool AllowedClass(std::string_view name, const ReadOptions& options);

// A length-prefixed text (7 bits of the length a byte, low first); false when it is too long for the format.
inline bool PutText(std::vector<std::uint8_t>& out, std::string_view s) {
  if (s.size() > 0x7fffffffu) return false;
  auto n = static_cast<std::uint32_t>(s.size());
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
  out.insert(out.end(), s.begin(), s.end());
  return true;
}

// The extra type information of a member or element type (a primitive's code, a class's name and library id),
// with library_id(name) giving the id of a library announced before the record.
template <class LibraryIdOf>
void PutTypeInfo(std::vector<std::uint8_t>& out, const TypeRef& t, LibraryIdOf&& library_id) {
  switch (t.kind) {
    case TypeRef::Kind::Primitive:
    case TypeRef::Kind::PrimitiveArray: out.push_back(static_cast<std::uint8_t>(t.primitive)); break;
    case TypeRef::Kind::SystemClass: PutText(out, t.class_name); break;
    case TypeRef::Kind::Class: {
      PutText(out, t.class_name);
      const auto id = static_cast<std::uint32_t>(library_id(t.library));
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id >> (8 * i)));
      break;
    }
    default: break;
  }
}

// A run of n empty array slots, in the shortest records.
inline void PutNullRun(std::vector<std::uint8_t>& out, std::size_t n) {
  while (n > 0) {
    if (n == 1) {
      out.push_back(static_cast<std::uint8_t>(Record::ObjectNull));
      return;
    }
    if (n < 256) {
      out.push_back(static_cast<std::uint8_t>(Record::ObjectNullMultiple256));
      out.push_back(static_cast<std::uint8_t>(n));
      return;
    }
    const std::size_t chunk = n < 0x7fffffffu ? n : 0x7fffffffu;
    out.push_back(static_cast<std::uint8_t>(Record::ObjectNullMultiple));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(chunk >> (8 * i)));
    n -= chunk;
  }
}

}  // namespace engine::nrbf::wire
