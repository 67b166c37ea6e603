#pragma once
// A stream laid out flat, for a decoder that knows the record shapes it expects and fills its own records
// straight from the bytes: class layouts, objects, arrays and strings sit in flat tables looked up by id, member
// values are small slots, and text is a view into the bytes (which must outlive the document). Nothing is
// allocated per record beyond the table rows.
//
// Parse() checks everything the bytes alone can show, as Read() does: every count against what is left, record
// kinds, unique ids, known libraries, nesting depth and the record, element and text limits. It says only
// whether the stream is well formed in the common forms, not why not: a caller that meets a refusal, or a shape
// it does not expect, reads the stream through Read(), which accepts the same streams and explains its refusals.
// Left to Read(): char and decimal values, ids far larger than the stream could number.
//
// What Parse() cannot check is left to the caller's walk: that references point at records of the declared
// kind, that only expected classes appear, and (by reaching every object and array from the root, see
// objects/arrays) that there is no cycle.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nrbf/nrbf.h"
#include "engine/nrbf/wire.h"

namespace engine::nrbf::flat {

// A declared type; names view the stream.
struct Type {
  TypeRef::Kind kind = TypeRef::Kind::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string_view class_name;
  std::string_view library;
  // Whether this is the given type. Classes are known by name, whatever library the stream names, as in Read().
  bool Is(const TypeRef& t) const {
    bool primitive_kind = kind == TypeRef::Kind::Primitive || kind == TypeRef::Kind::PrimitiveArray;
    return kind == t.kind && class_name == t.class_name && (!primitive_kind || primitive == t.primitive);
  }
};

struct MemberInfo {
  std::string_view name;
  Type type;
};

struct Layout {
  std::string_view class_name;
  std::string_view library;  // empty: the system library
  std::uint32_t first = 0;   // first member in Document::members
  std::uint32_t count = 0;
};

enum class Tag : std::uint8_t { Null, Primitive, String, Reference, Inline };

// One member value or array element.
struct Slot {
  Tag tag = Tag::Null;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive
  // Primitive: offset of its bytes in the stream; String: index in strings; Reference: the id (bit cast);
  // Inline: index in objects.
  std::uint32_t value = 0;
};

struct ObjectRow {
  std::uint32_t layout = 0;
  std::uint32_t first = 0;  // first member slot; the layout gives the count
};

struct ArrayRow {
  Type element;
  std::uint32_t first = 0;
  std::uint32_t length = 0;
};

struct StringRow {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

enum class Kind : std::uint8_t { None = 0, String = 1, Object = 2, Array = 3 };

struct Entity {
  Kind kind = Kind::None;
  std::uint32_t index = 0;
  bool declares_layout = false;  // an object whose record spelled out its layout (a later one may refer to it)
};

class Document {
 public:
  // False when the stream is malformed, over a limit or in a form left to Read().
  bool Parse(std::span<const std::uint8_t> bytes, const ReadOptions& options);

  std::int32_t root_id = 0;
  std::vector<Layout> layouts;
  std::vector<MemberInfo> members;
  std::vector<ObjectRow> objects;
  std::vector<ArrayRow> arrays;
  std::vector<StringRow> strings;
  std::vector<Slot> slots;
  std::size_t string_bytes = 0;  // text of the string records, each counted once

  // The record with this id (kind None when there is none).
  Entity Find(std::int32_t id) const {
    std::uint64_t z = Zigzag(id);
    if (z >= ids_.size() || ids_[z] == 0) return {};
    return {static_cast<Kind>(ids_[z] & 3u), ids_[z] >> 3, (ids_[z] & 4u) != 0};
  }
  std::string_view Text(std::uint32_t string_index) const {
    const StringRow& s = strings[string_index];
    return {reinterpret_cast<const char*>(in_.data() + s.offset), s.length};
  }
  const Layout& LayoutOf(const ObjectRow& o) const { return layouts[o.layout]; }
  // The raw little-endian bits of a plain value's slot (0 for a slot that holds none); Bits<N> for a caller that
  // knows the value's size from its declared type, 0 when the slot holds another size.
  std::uint64_t Bits(const Slot& s) const {
    std::uint64_t v = 0;
    const std::size_t n = s.tag == Tag::Primitive ? wire::FixedSize(s.primitive) : 0;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{in_[s.value + i]} << (8 * i);
    return v;
  }
  template <std::size_t N>
  std::uint64_t Bits(const Slot& s) const {
    std::uint64_t v = 0;
    if (s.tag != Tag::Primitive || wire::FixedSize(s.primitive) != N) return 0;  // never past the value
    for (std::size_t i = 0; i < N; ++i) v |= std::uint64_t{in_[s.value + i]} << (8 * i);
    return v;
  }

 private:
  static std::uint64_t Zigzag(std::int32_t id) {
    return id >= 0 ? 2 * static_cast<std::uint64_t>(id) : 2 * static_cast<std::uint64_t>(-static_cast<std::int64_t>(id)) - 1;
  }
  friend class Parser;
  std::span<const std::uint8_t> in_;
  std::vector<std::uint32_t> ids_;  // zigzag id -> (index << 3) | (declares layout << 2) | kind
};

// Checks a stream as a load takes it, building nothing from it: the bounds of Parse(), and what Read() checks
// after the message end: only registered classes and the platform's types, every reference to a record of its
// declared kind, text counted as Read() counts it (each reference to a string, each object's layout names), chains
// of references within the depth limit and no cycle. Besides, the root must be an object of root_class and every
// object and array must hang from it, as in every stream the game writes. True: Read() takes the stream. False
// may also be a form left to Read() (see Parse), so a caller that wants the reason reads the stream in full.
bool Validate(std::span<const std::uint8_t> bytes, const ReadOptions& options, std::string_view root_class);

}  // namespace engine::nrbf::flat
