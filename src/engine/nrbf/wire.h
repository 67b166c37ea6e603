#pragma once
// Record tags and fixed sizes shared by the stream reader and writer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The writers' raw output: the bytes written replace a vector's content (its room kept from one use to the next),
// through a cursor, so that writing a small value is a bounds check and a store rather than a resize of the vector.
// The vector holds exactly the bytes written once the output is finished (or destroyed); until then it is longer.
class Output {
 public:
  explicit Output(std::vector<std::uint8_t>& bytes) : bytes_(bytes) { bytes_.resize(bytes_.capacity()); }
  ~Output() { Finish(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  std::size_t size() const { return used_; }
  void Finish() {
    if (!finished_) bytes_.resize(used_);
    finished_ = true;
  }

  // Always inlined: a save makes tens of thousands of these calls, and a big writer leaves them out of line.
  [[gnu::always_inline]] void U8(std::uint8_t v) { *Room(1) = v; }
  [[gnu::always_inline]] void U16(std::uint16_t v) { Little<2>(v); }
  [[gnu::always_inline]] void U32(std::uint32_t v) { Little<4>(v); }
  [[gnu::always_inline]] void U64(std::uint64_t v) { Little<8>(v); }
  [[gnu::always_inline]] void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Put(const void* p, std::size_t n) {
    if (n > 0) std::memcpy(Room(n), p, n);
  }

 private:
  template <std::size_t N>
  [[gnu::always_inline]] void Little(std::uint64_t v) {
    std::uint8_t b[N];  // built apart, so the compiler makes it one store
    for (std::size_t i = 0; i < N; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    std::memcpy(Room(N), b, N);
  }
  [[gnu::always_inline]] std::uint8_t* Room(std::size_t n) {
    if (bytes_.size() - used_ < n) Grow(n);
    std::uint8_t* p = bytes_.data() + used_;
    used_ += n;
    return p;
  }
  // Apart from Room, so that the common case stays small enough to inline.
  [[gnu::noinline]] void Grow(std::size_t n) {
    bytes_.resize(std::max({2 * bytes_.size(), used_ + n, std::size_t{256}}));
  }

  std::vector<std::uint8_t>& bytes_;
  std::size_t used_ = 0;
  bool finished_ = false;
};

// A length-prefixed text (7 bits of the length a byte, low first); false when it is too long for the format.
inline bool PutText(Output& out, std::string_view s) {
  if (s.size() > 0x7fffffffu) return false;
  auto n = static_cast<std::uint32_t>(s.size());
  while (n >= 0x80) {
    out.U8(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.U8(static_cast<std::uint8_t>(n));
  out.Put(s.data(), s.size());
  return true;
}

// The extra type information of a member or element type (a primitive's code, a class's name and library id),
// with library_id(name) giving the id of a library announced before the record.
template <class LibraryIdOf>
void PutTypeInfo(Output& out, const TypeRef& t, LibraryIdOf&& library_id) {
  switch (t.kind) {
    case TypeRef::Kind::Primitive:
    case TypeRef::Kind::PrimitiveArray: out.U8(static_cast<std::uint8_t>(t.primitive)); break;
    case TypeRef::Kind::SystemClass: PutText(out, t.class_name); break;
    case TypeRef::Kind::Class:
      PutText(out, t.class_name);
      out.I32(library_id(t.library));
      break;
    default: break;
  }
}

// A run of n empty array slots, in the shortest records.
inline void PutNullRun(Output& out, std::size_t n) {
  while (n > 0) {
    if (n == 1) {
      out.U8(static_cast<std::uint8_t>(Record::ObjectNull));
      return;
    }
    if (n < 256) {
      out.U8(static_cast<std::uint8_t>(Record::ObjectNullMultiple256));
      out.U8(static_cast<std::uint8_t>(n));
      return;
    }
    const std::size_t chunk = n < 0x7fffffffu ? n : 0x7fffffffu;
    out.U8(static_cast<std::uint8_t>(Record::ObjectNullMultiple));
    out.U32(static_cast<std::uint32_t>(chunk));
    n -= chunk;
  }
}

}  // namespace engine::nrbf::wire
