// Reads a stream defensively: the save file is outside input, so every count is checked against the bytes left,
// work is bounded by the options, and any fault becomes an Error value.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/nrbf/nrbf.h"
#include "engine/nrbf/wire.h"

namespace engine::nrbf {
namespace {

using wire::Record;

// Describes the members of one class: names[i] goes with types[i], and ClassRecord fills both to
// the same length before it stores the layout. Objects that share a class share one Layout through
// layouts_, which is keyed by the id of the object that first spelled the layout out.
struct Layout {
  std::string class_name;
  std::string library;
  std::vector<std::string> names;
  std::vector<TypeRef> types;
  std::size_t text_bytes = 0;  // copied into every object of this layout
};

using wire::Want;

// What a member reference may point at, from the declared type of its slot.
Want WantFor(const TypeRef& t) { return wire::WantFor(t.kind, t.class_name); }

// A single-pass parser followed by two passes over the result. Records are read in stream order
// into entities_, references are queued as fixups, then Resolve fills them in and CheckGraph
// verifies the shape. Methods report failure through error_ and return a dummy value, so a caller
// must test error_ before it relies on what it got.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, const ReadOptions& options) : in_(bytes), options_(options) {}

  ReadResult Run() {
    ReadResult result;
    // Records take at least a few bytes each; sizing the table up front saves rehashing on large saves.
    entities_.reserve(std::min(in_.size() / 16, options_.max_records));
    // The root id names an object that has not been read yet, so it is kept here and looked up
    // only after all records are in.
    std::int32_t root_id = Header();
    while (!error_ && !ended_) TopLevelRecord();
    // Must wait for the message end, since a reference may name an id that appears later in the
    // stream. It must also come before CheckGraph, which would otherwise miss the links made by
    // references.
    if (!error_) Resolve();
    Value root;
    if (!error_) {
      auto it = entities_.find(root_id);
      if (it == entities_.end()) {
        Fail("the root object id " + std::to_string(root_id) + " never appears", root_offset_);
      } else {
        root = it->second.value;
      }
    }
    // Acceptance here means the links form no cycle and no chain is longer than max_depth. The
    // result can then be released through its shared pointers without leaking and without
    // unbounded recursion.
    if (!error_) CheckGraph();
    // objects_ and arrays_ still own their nodes, so dropping the table destroys no object or
    // array, and the links can be cut one by one below.
    entities_.clear();
    if (error_) {
      // Break every link first so that no cycle leaks and no long chain recurses on destruction.
      for (const ObjectPtr& o : objects_) o->members.clear();
      for (const ArrayPtr& a : arrays_) a->items.clear();
      result.error = std::move(error_);
      return result;
    }
    result.root = std::move(root);
    return result;
  }

 private:
  struct Entity {
    Value value;  // a string, an object or an array
    Want kind = Want::Any;
  };
  // A reference seen while reading. It keeps the expected kind and the stream offset because both
  // are needed in Resolve, when the read position has long moved on.
  struct Fixup {
    ObjectPtr object;  // the slot is object->members[index], else array->items[index]
    ArrayPtr array;
    std::size_t index = 0;
    std::int32_t id = 0;
    Want want = Want::Any;
    std::size_t offset = 0;
  };
  // Where a record-valued item goes, so a forward reference can be filled in after the message end.
  struct Slot {
    ObjectPtr object;
    ArrayPtr array;
    std::size_t index = 0;
  };

  // ---- errors and raw input ----

  void Fail(std::string what, std::size_t offset) {
    // The first error wins. Later failures are usually consequences of it, and callers can call
    // Fail again without losing the original message and offset.
    if (!error_) error_ = Error{std::move(what), offset};
  }
  void Fail(std::string what) { Fail(std::move(what), pos_); }

  std::size_t Left() const { return in_.size() - pos_; }

  // Gatekeeper for raw reads: it refuses once an error is set, so pos_ stops moving after the
  // first failure and the calls that follow fall through with zeros.
  bool Need(std::size_t n, const char* what) {
    if (error_) return false;
    if (Left() < n) {
      Fail(std::string("truncated ") + what);
      return false;
    }
    return true;
  }

  std::uint8_t U8(const char* what) {
    if (!Need(1, what)) return 0;
    return in_[pos_++];
  }
  std::uint64_t Bits(std::size_t n, const char* what) {
    if (!Need(n, what)) return 0;
    std::uint64_t v = 0;
    // Assembles little-endian bytes regardless of the host's byte order: 2C 01 gives 0x2C | 0x01
    // << 8 = 300. Callers pass n up to 8, the width of the result.
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{in_[pos_ + i]} << (8 * i);
    pos_ += n;
    return v;
  }
  std::int32_t I32(const char* what) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4, what))); }

  // A count that must not be negative and, at min_bytes per entry, must fit in what is left.
  std::size_t Count(const char* what, std::size_t min_bytes) {
    // Remembered before the read so that the error points at the count itself, not at the byte
    // after it.
    std::size_t at = pos_;
    std::int32_t n = I32(what);
    if (error_) return 0;
    if (n < 0) {
      Fail(std::string("negative ") + what, at);
      return 0;
    }
    // Dividing avoids the overflow that n * min_bytes could have. With 10 bytes left and min_bytes
    // 1, a count of 10 passes and 11 fails. A min_bytes of 0 skips this test, and the caller must
    // bound the count by other means.
    if (min_bytes > 0 && static_cast<std::size_t>(n) > Left() / min_bytes) {
      Fail(std::string(what) + " larger than the rest of the stream", at);
      return 0;
    }
    return static_cast<std::size_t>(n);
  }

  // Reads a length-prefixed string. The length comes in groups of seven bits, lowest first, with
  // the high bit of each byte meaning that another follows: 96 01 gives 0x16 + (1 << 7) = 150
  // bytes. The bytes are copied as they are, without an encoding check.
  std::string Text(const char* what) {
    std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = U8(what);
      if (error_) return {};
      // The fifth byte may add only three bits, which caps the length at 2^31 - 1. A set
      // continuation bit also exceeds 0x07, so the loop ends here at the latest.
      if (shift == 28 && b > 0x07) {
        Fail(std::string("bad length of ") + what, at);
        return {};
      }
      length |= std::uint32_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) break;
    }
    // Checked before the string is built, so a huge declared length fails without allocating.
    if (!Need(length, what)) return {};
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return s;
  }

  // Charges add against a running total and leaves the total unchanged on failure. Since used
  // never passes limit, limit - used cannot wrap, whereas used + add might.
  bool Budget(std::size_t& used, std::size_t add, std::size_t limit, const char* what) {
    if (add > limit - used) {
      Fail(std::string("too many ") + what);
      return false;
    }
    used += add;
    return true;
  }

  bool CountRecord() { return Budget(records_, 1, options_.max_records, "records"); }

  // ---- primitives ----

  char16_t Char() {
    std::size_t at = pos_;
    std::uint8_t b0 = U8("char");
    if (error_) return 0;
    // A byte below 0x80 is the whole character. Otherwise the lead byte tells how many bytes
    // follow, up to two; longer forms are refused because their code points do not fit in one
    // char16_t.
    if (b0 < 0x80) return b0;
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : -1;
    if (extra < 0) {
      Fail("bad char encoding", at);
      return 0;
    }
    std::uint32_t c = b0 & (extra == 1 ? 0x1Fu : 0x0Fu);
    for (int i = 0; i < extra; ++i) {
      std::uint8_t b = U8("char");
      if (error_) return 0;
      if ((b & 0xC0) != 0x80) {
        Fail("bad char encoding", at);
        return 0;
      }
      // Each continuation byte adds six bits. For E2 82 AC, c starts at 2, becomes 2 * 64 + 2 =
      // 130, then 130 * 64 + 44 = 8364, which is 0x20AC.
      c = (c << 6) | (b & 0x3Fu);
    }
    return static_cast<char16_t>(c);
  }

  // Reads one bare value with no record type byte in front. On truncated input the reads yield
  // zero and the value is meaningless, so callers go by error_.
  Value Primitive(PrimitiveType p) {
    switch (p) {
      case PrimitiveType::Boolean: return Value::Bool(U8("boolean") != 0);
      case PrimitiveType::Byte: return Value::Byte(U8("byte"));
      case PrimitiveType::SByte: return Value::SByte(static_cast<std::int8_t>(U8("sbyte")));
      case PrimitiveType::Char: return Value::Char(Char());
      case PrimitiveType::Int16: return Value::Int16(static_cast<std::int16_t>(Bits(2, "int16")));
      case PrimitiveType::UInt16: return Value::UInt16(static_cast<std::uint16_t>(Bits(2, "uint16")));
      case PrimitiveType::Int32: return Value::Int32(static_cast<std::int32_t>(Bits(4, "int32")));
      case PrimitiveType::UInt32: return Value::UInt32(static_cast<std::uint32_t>(Bits(4, "uint32")));
      case PrimitiveType::Int64: return Value::Int64(static_cast<std::int64_t>(Bits(8, "int64")));
      case PrimitiveType::UInt64: return Value::UInt64(Bits(8, "uint64"));
      case PrimitiveType::Single: return Value::Single(std::bit_cast<float>(static_cast<std::uint32_t>(Bits(4, "single"))));
      case PrimitiveType::Double: return Value::Double(std::bit_cast<double>(Bits(8, "double")));
      case PrimitiveType::TimeSpan: return Value::Span({static_cast<std::int64_t>(Bits(8, "time span"))});
      case PrimitiveType::DateTime: {
        std::uint64_t raw = Bits(8, "date-time");
        // Kind 3 is a local time in the repeated hour of a daylight-saving change: still local.
        auto kind = static_cast<std::uint8_t>(std::min<std::uint64_t>(raw >> 62, 2));
        // The top two bits hold the kind and the low 62 bits the ticks, so the mask keeps the kind
        // out of the tick count.
        return Value::Date({static_cast<std::int64_t>(raw & 0x3FFFFFFFFFFFFFFFull), static_cast<DateTimeKind>(kind)});
      }
      case PrimitiveType::Decimal: {
        // A decimal travels as text of variable length, so it is charged to the string budget like
        // any other string.
        std::string text = Text("decimal");
        if (!Budget(string_bytes_, text.size(), options_.max_string_bytes, "string bytes")) return {};
        return Value::Dec({std::move(text)});
      }
    }
    Fail("unknown primitive type");
    return {};
  }

  // Validates the code before it is used as an enum. After a failure the returned value must not
  // be used; error_ tells the caller so.
  PrimitiveType PrimitiveCode() {
    std::size_t at = pos_;
    std::uint8_t code = U8("primitive type");
    if (!error_ && !wire::IsKnownPrimitive(code)) Fail("unknown primitive type " + std::to_string(code), at);
    return static_cast<PrimitiveType>(code);
  }

  // ---- ids, libraries, class names ----

  bool Register(std::int32_t id, Value value, Want kind, std::size_t at) {
    if (id == 0) {
      Fail("object id 0", at);
      return false;
    }
    // emplace does not overwrite, so a repeated id is an error and cannot change what earlier
    // references mean.
    if (!entities_.emplace(id, Entity{std::move(value), kind}).second) {
      Fail("object id " + std::to_string(id) + " appears twice", at);
      return false;
    }
    return true;
  }

  void Library() {
    // The caller has already consumed the record type byte, so one step back is the start of the
    // record.
    std::size_t at = pos_ - 1;
    std::int32_t id = I32("library id");
    std::string name = Text("library name");
    if (error_) return;
    if (!libraries_.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " appears twice", at);
  }

  // A library must be announced before a record uses its id. Unlike object references, library ids
  // are not resolved later.
  std::string LibraryName(std::int32_t id, std::size_t at) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) {
      Fail("unknown library id " + std::to_string(id), at);
      return {};
    }
    return it->second;
  }

  // Reads the extra data that some member kinds carry after the kind byte: a primitive code, a
  // class name, or a class name and library id. The other accepted kinds have none and consume
  // nothing.
  TypeRef TypeInfo(TypeRef::Kind kind, std::size_t at) {
    TypeRef t;
    t.kind = kind;
    switch (kind) {
      case TypeRef::Kind::Primitive:
      case TypeRef::Kind::PrimitiveArray: t.primitive = PrimitiveCode(); break;
      case TypeRef::Kind::SystemClass: t.class_name = Text("class name"); break;
      case TypeRef::Kind::Class: {
        t.class_name = Text("class name");
        std::int32_t library = I32("library id");
        if (!error_) t.library = LibraryName(library, at);
        // A four-byte id can bring in a copy of a long library name, so the bytes left in the
        // stream do not bound this memory; the budget does.
        Budget(string_bytes_, t.library.size(), options_.max_string_bytes, "string bytes");
        break;
      }
      case TypeRef::Kind::String:
      case TypeRef::Kind::Object:
      case TypeRef::Kind::ObjectArray:
      case TypeRef::Kind::StringArray: break;
      default: Fail("unknown member type " + std::to_string(static_cast<int>(kind)), at);
    }
    return t;
  }

  TypeRef::Kind BinaryType() {
    std::size_t at = pos_;
    std::uint8_t code = U8("member type");
    if (!error_ && code > 7) Fail("unknown member type " + std::to_string(code), at);
    return static_cast<TypeRef::Kind>(code);
  }

  // ---- records ----

  std::int32_t Header() {
    std::size_t at = pos_;
    // On empty input U8 has already recorded the truncation, and the Fail below cannot replace
    // that message.
    if (U8("stream header") != static_cast<std::uint8_t>(Record::SerializedStreamHeader)) {
      Fail("not a binary object stream", at);
      return 0;
    }
    root_offset_ = pos_;
    std::int32_t root = I32("stream header");
    // Read and dropped, to get to the version numbers behind it.
    I32("stream header");
    std::int32_t major = I32("stream header");
    std::int32_t minor = I32("stream header");
    if (!error_ && (major != 1 || minor != 0)) Fail("unsupported stream version", at);
    return root;
  }

  void TopLevelRecord() {
    // Taken before the type byte, so errors about this record point at its start.
    std::size_t at = pos_;
    if (!CountRecord()) return;
    auto type = static_cast<Record>(U8("record type"));
    if (error_) return;
    switch (type) {
      // Ends the loop in Run. Bytes after this record are not read.
      case Record::MessageEnd: ended_ = true; return;
      case Record::BinaryLibrary: Library(); return;
      case Record::ClassWithId:
      case Record::SystemClassWithMembers:
      case Record::ClassWithMembers:
      case Record::SystemClassWithMembersAndTypes:
      case Record::ClassWithMembersAndTypes: ClassRecord(type, at, 0, false); return;
      case Record::BinaryObjectString: StringRecord(at); return;
      case Record::BinaryArray:
      case Record::ArraySinglePrimitive:
      case Record::ArraySingleObject:
      case Record::ArraySingleString: ArrayRecord(type, at, 0); return;
      default: Fail("unexpected record type " + std::to_string(static_cast<int>(type)), at);
    }
  }

  // Both top-level strings and strings inside a slot come through here. The caller has consumed
  // the type byte and passes the record's start as at.
  Value StringRecord(std::size_t at) {
    std::int32_t id = I32("string id");
    std::string s = Text("string");
    if (error_) return {};
    if (!Budget(string_bytes_, s.size(), options_.max_string_bytes, "string bytes")) return {};
    Value v = Value::Str(std::move(s));
    Register(id, v, Want::String, at);
    return v;
  }

  // Reads an object and its members. It recurses through Item for nested records, so the depth
  // test comes first to bound the call stack. A null result comes with error_ set; after an error
  // among the members the partly filled object is returned instead, and callers discard it by
  // testing error_.
  ObjectPtr ClassRecord(Record type, std::size_t at, std::size_t depth, bool inline_record) {
    if (depth > options_.max_depth) {
      Fail("records nest too deeply", at);
      return nullptr;
    }
    std::int32_t id = I32("object id");
    std::shared_ptr<const Layout> layout;
    // The short form: it names an earlier object's id and reuses that object's layout, so the
    // names and types are not repeated.
    if (type == Record::ClassWithId) {
      std::int32_t metadata = I32("metadata id");
      if (error_) return nullptr;
      auto it = layouts_.find(metadata);
      if (it == layouts_.end()) {
        Fail("class record refers to unknown layout " + std::to_string(metadata), at);
        return nullptr;
      }
      layout = it->second;
    } else {
      auto fresh = std::make_shared<Layout>();
      fresh->class_name = Text("class name");
      // A name takes at least one byte for its length, so a count above the bytes left cannot be
      // genuine, and the reserve below stays bounded by the stream size.
      std::size_t count = Count("member count", 1);
      fresh->names.reserve(count);
      for (std::size_t i = 0; i < count && !error_; ++i) fresh->names.push_back(Text("member name"));
      bool typed = type == Record::SystemClassWithMembersAndTypes || type == Record::ClassWithMembersAndTypes;
      if (typed) {
        std::vector<TypeRef::Kind> kinds;
        kinds.reserve(count);
        // All kind bytes come first and the extra data follows in the same order, so this takes
        // two loops; merging them would misread the stream.
        for (std::size_t i = 0; i < count && !error_; ++i) kinds.push_back(BinaryType());
        for (std::size_t i = 0; i < count && !error_; ++i) fresh->types.push_back(TypeInfo(kinds[i], pos_));
      } else {
        // Without type information each member is read as a full record of any kind.
        fresh->types.assign(count, TypeRef::AnyObject());
      }
      if (type == Record::ClassWithMembers || type == Record::ClassWithMembersAndTypes) {
        std::size_t lib_at = pos_;
        std::int32_t library = I32("library id");
        if (!error_) fresh->library = LibraryName(library, lib_at);
      }
      // Needed before the sums below: a failed read leaves names or types shorter than count, and
      // indexing them would run past the end.
      if (error_) return nullptr;
      // Names are copied into every object, so a small record with long names must not multiply memory.
      fresh->text_bytes = fresh->class_name.size() + fresh->library.size();
      for (std::size_t i = 0; i < count; ++i) {
        fresh->text_bytes += fresh->names[i].size() + fresh->types[i].class_name.size() + fresh->types[i].library.size();
      }
      // Checked once per layout. Records that reuse a layout by id need no second check because a
      // refused class never enters layouts_.
      if (!wire::AllowedClass(fresh->class_name, options_)) {
        Fail("class '" + fresh->class_name + "' is not expected in a save", at);
        return nullptr;
      }
      if (!layouts_.emplace(id, fresh).second) {
        Fail("object id " + std::to_string(id) + " appears twice", at);
        return nullptr;
      }
      layout = std::move(fresh);
    }
    // Charged per object, reused layouts included: a layout with 2,000 bytes of text used by 5,000
    // objects costs 10,000,000 bytes of the budget.
    if (!Budget(string_bytes_, layout->text_bytes, options_.max_string_bytes, "string bytes")) return nullptr;
    auto object = std::make_shared<Object>(layout->class_name, layout->library);
    object->value_type = inline_record;
    // Listed before it can gain members or fail to register, so Run can cut its links whatever
    // happens next.
    objects_.push_back(object);
    if (!Register(id, Value::Obj(object), Want::Object, at)) return nullptr;
    object->members.reserve(layout->names.size());
    for (std::size_t i = 0; i < layout->names.size() && !error_; ++i) {
      const TypeRef& t = layout->types[i];
      // The member goes in with an empty value first, because Item writes to members[i] and that
      // slot must exist. A null record simply leaves the empty value in place.
      object->members.push_back(Member{layout->names[i], Value(), t});
      if (t.kind == TypeRef::Kind::Primitive) {
        object->members.back().value = Primitive(t.primitive);
      } else {
        Item(t, Slot{object, nullptr, i}, depth, false);
      }
    }
    return object;
  }

  // Reads one record-valued member or array element into the slot. Returns the null count of a null run
  // (only where runs are allowed), else 1.
  std::size_t Item(const TypeRef& declared, const Slot& slot, std::size_t depth, bool in_array) {
    // Goes round again only after a library record, which fills no slot; every other case returns.
    // Each round counts as a record, so a long row of library records still meets the record
    // limit.
    for (;;) {
      std::size_t at = pos_;
      if (!CountRecord()) return 1;
      auto type = static_cast<Record>(U8("record type"));
      if (error_) return 1;
      Want want = WantFor(declared);
      // Compares the record's kind with the declared one before its body is read. A slot declared
      // as any object accepts every kind.
      auto check = [&](Want have) {
        if (want != Want::Any && want != have) {
          Fail("record does not match its declared type", at);
          return false;
        }
        return true;
      };
      Value value;
      switch (type) {
        case Record::BinaryLibrary: Library(); continue;  // announces the library of the record that follows
        case Record::ObjectNull: return 1;
        case Record::ObjectNullMultiple256:
        case Record::ObjectNullMultiple: {
          // Nulls take no bytes, so the rest of the stream cannot bound the count. ArrayRecord
          // compares it with the elements still to fill.
          std::size_t n = type == Record::ObjectNullMultiple256 ? U8("null count") : Count("null count", 0);
          if (error_) return 1;
          if (!in_array) {
            Fail("null run outside an array", at);
            return 1;
          }
          // A run of zero would return 0 and leave the loop in ArrayRecord without progress on
          // this record.
          if (n == 0) {
            Fail("empty null run", at);
            return 1;
          }
          return n;
        }
        case Record::MemberReference: {
          std::int32_t id = I32("reference id");
          if (error_) return 1;
          // Queued even if the target has already been read, so that kind checks and string
          // charges happen in one place, in Resolve.
          fixups_.push_back(Fixup{slot.object, slot.array, slot.index, id, want, at});
          return 1;
        }
        case Record::MemberPrimitiveTyped: {
          if (declared.kind != TypeRef::Kind::Object) {
            Fail("boxed value where a record of another type is declared", at);
            return 1;
          }
          PrimitiveType p = PrimitiveCode();
          if (error_) return 1;
          value = Primitive(p);
          break;
        }
        case Record::BinaryObjectString:
          if (!check(Want::String)) return 1;
          value = StringRecord(at);
          break;
        case Record::ClassWithId:
        case Record::SystemClassWithMembers:
        case Record::ClassWithMembers:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
          if (!check(Want::Object)) return 1;
          value = Value::Obj(ClassRecord(type, at, depth + 1, true));
          break;
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString:
          if (!check(Want::Array)) return 1;
          value = Value::Arr(ArrayRecord(type, at, depth + 1));
          break;
        default: Fail("unexpected record type " + std::to_string(static_cast<int>(type)), at); return 1;
      }
      // After an error the value may wrap a null pointer, so it is dropped and the slot stays
      // empty.
      if (!error_) Put(slot, std::move(value));
      return 1;
    }
  }

  // Exactly one of the two pointers is set. The index must already exist: ClassRecord appends the
  // member and ArrayRecord sizes the array before a slot is handed out.
  static void Put(const Slot& slot, Value value) {
    if (slot.object) {
      slot.object->members[slot.index].value = std::move(value);
    } else {
      slot.array->items[slot.index] = std::move(value);
    }
  }

  // Reads an array in three steps: shape and element type, limits, then elements. The length is
  // untrusted until the limits have passed, so nothing is allocated for it before that.
  ArrayPtr ArrayRecord(Record type, std::size_t at, std::size_t depth) {
    if (depth > options_.max_depth) {
      Fail("records nest too deeply", at);
      return nullptr;
    }
    std::int32_t id = I32("array id");
    TypeRef element;
    std::size_t length = 0;
    if (type == Record::BinaryArray) {
      std::size_t shape_at = pos_;
      auto shape = static_cast<wire::ArrayShape>(U8("array shape"));
      std::size_t rank_at = pos_;
      std::int32_t rank = I32("array rank");
      if (error_) return nullptr;
      if (shape != wire::ArrayShape::Single && shape != wire::ArrayShape::Jagged) {
        Fail("unsupported array shape", shape_at);
        return nullptr;
      }
      if (rank != 1) {
        Fail("unsupported array rank", rank_at);
        return nullptr;
      }
      // The zero turns off the size test, as the element type is not known yet and a null run can
      // stand for many elements in a few bytes.
      length = Count("array length", 0);
      TypeRef::Kind kind = BinaryType();
      if (error_) return nullptr;
      element = TypeInfo(kind, pos_);
    } else if (type == Record::ArraySinglePrimitive) {
      length = Count("array length", 0);
      element = TypeRef::Of(PrimitiveCode());
    } else {
      length = Count("array length", 0);
      element = type == Record::ArraySingleString ? TypeRef::Str() : TypeRef::AnyObject();
    }
    if (error_) return nullptr;
    if (element.kind == TypeRef::Kind::Primitive) {
      std::size_t min_size = wire::FixedSize(element.primitive);
      // Primitives have no null runs, so each element needs bytes of its own: with 100 bytes left,
      // 25 four-byte values fit and 26 are refused. A type without a fixed size counts as one
      // byte, which also avoids dividing by zero.
      if (length > Left() / (min_size ? min_size : 1)) {
        Fail("array length larger than the rest of the stream", at);
        return nullptr;
      }
    }
    if (element.kind == TypeRef::Kind::SystemClass || element.kind == TypeRef::Kind::Class) {
      if (!wire::AllowedClass(element.class_name, options_)) {
        Fail("array of '" + element.class_name + "' is not expected in a save", at);
        return nullptr;
      }
    }
    // Must precede the resize. For arrays of records this is the bound on memory, since the total
    // covers all arrays in the stream.
    if (!Budget(elements_, length, options_.max_array_elements, "array elements")) return nullptr;
    auto array = std::make_shared<Array>(element);
    arrays_.push_back(array);
    if (!Register(id, Value::Arr(array), Want::Array, at)) return nullptr;
    array->items.resize(length);
    std::size_t i = 0;
    while (i < length && !error_) {
      if (element.kind == TypeRef::Kind::Primitive) {
        array->items[i++] = Primitive(element.primitive);
        continue;
      }
      std::size_t run_at = pos_;
      std::size_t n = Item(element, Slot{nullptr, array, i}, depth, true);
      // With length 10 and i at 4, a run of 6 ends the array exactly and a run of 7 fails. Since i
      // < length here, the subtraction cannot wrap.
      if (n > length - i) {
        Fail("null run longer than its array", run_at);
        return nullptr;
      }
      // The skipped items keep the empty value that resize gave them, which is how nulls are
      // represented. Item returns at least 1, so the loop advances.
      i += n;
    }
    return array;
  }

  // ---- after the message end ----

  void Resolve() {
    // Fills each queued slot from the finished id table, so backward, forward and self references
    // are treated alike.
    for (const Fixup& f : fixups_) {
      auto it = entities_.find(f.id);
      if (it == entities_.end()) {
        Fail("reference to object id " + std::to_string(f.id) + " that never appears", f.offset);
        return;
      }
      const Entity& e = it->second;
      if (f.want != Want::Any && f.want != e.kind) {
        Fail("reference to object id " + std::to_string(f.id) + " of another kind", f.offset);
        return;
      }
      // Each reference is charged the full length again: a string of 1,000 bytes with 50
      // references costs 51,000 in total, counting its own record.
      if (e.kind == Want::String &&
          !Budget(string_bytes_, e.value.As<std::string>()->size(), options_.max_string_bytes, "string bytes")) {
        return;
      }
      Put(Slot{f.object, f.array, f.index}, e.value);
    }
    fixups_.clear();
  }

  // Refuses cycles and chains of references deeper than the limit, without recursing.
  void CheckGraph() {
    // Maps a node to the longest chain starting at it, counted in nodes. For A to B to C, C gets
    // 1, B gets 2 and A gets 3. Finished nodes are not walked again, so shared objects do not
    // multiply the work.
    std::unordered_map<const void*, std::size_t> height;  // 0 while on the stack
    height.reserve(objects_.size() + arrays_.size());
    // Stands in for a call frame of a recursive walk: next is the child to look at, best the
    // greatest height among the children done so far.
    struct Frame {
      const void* node;
      const Object* object;
      const Array* array;
      std::size_t next = 0;
      std::size_t best = 0;
    };
    auto children = [](const Frame& f) { return f.object ? f.object->members.size() : f.array->items.size(); };
    auto child = [](const Frame& f, std::size_t i) -> const Value& {
      return f.object ? f.object->members[i].value : f.array->items[i];
    };
    std::vector<Frame> stack;
    auto visit_roots = [&](const void* node, const Object* o, const Array* a) {
      if (height.contains(node)) return;
      height[node] = 0;
      stack.push_back(Frame{node, o, a});
      while (!stack.empty() && !error_) {
        Frame& top = stack.back();
        if (top.next == children(top)) {
          height[top.node] = top.best + 1;
          // Copied out because pop_back invalidates top. The height is then passed to the parent,
          // which is the new last frame.
          std::size_t h = top.best + 1;
          stack.pop_back();
          if (!stack.empty() && h > stack.back().best) stack.back().best = h;
          if (h > options_.max_depth) Fail("objects refer to each other too deeply", 0);
          continue;
        }
        const Value& v = child(top, top.next++);
        const Object* co = v.AsObject();
        const Array* ca = v.AsArray();
        const void* key = co ? static_cast<const void*>(co) : static_cast<const void*>(ca);
        // Strings, primitives and empty values hold no links, so they end a chain without adding
        // to it.
        if (!key) continue;
        auto it = height.find(key);
        if (it != height.end()) {
          // A child with height 0 is still on the stack, which means that the walk has come back
          // to one of its own ancestors.
          if (it->second == 0) {
            Fail("objects refer to each other in a cycle", 0);
          } else if (it->second > top.best) {
            top.best = it->second;
          }
          continue;
        }
        height[key] = 0;
        // May move the frames and leave top dangling, so nothing touches top after this until the
        // loop fetches it again.
        stack.push_back(Frame{key, co, ca});
      }
    };
    // Starts from every node, not just the root, so cycles among objects the root does not reach
    // are found as well; they would keep each other alive.
    for (const ObjectPtr& o : objects_) {
      if (error_) return;
      visit_roots(o.get(), o.get(), nullptr);
    }
    for (const ArrayPtr& a : arrays_) {
      if (error_) return;
      visit_roots(a.get(), nullptr, a.get());
    }
  }

  // A view, not a copy: the caller's bytes must stay valid while the reader runs. The options
  // below are held by reference on the same terms.
  std::span<const std::uint8_t> in_;
  const ReadOptions& options_;
  // Stays at or below in_.size(), since it advances only after Need has passed. The subtraction in
  // Left depends on this.
  std::size_t pos_ = 0;
  std::size_t root_offset_ = 0;
  bool ended_ = false;
  std::optional<Error> error_;
  std::size_t records_ = 0;
  std::size_t elements_ = 0;
  // Counts text copied into the result, such as names per object and strings per reference, so it
  // can exceed the size of the stream.
  std::size_t string_bytes_ = 0;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::unordered_map<std::int32_t, std::shared_ptr<const Layout>> layouts_;
  std::unordered_map<std::int32_t, Entity> entities_;
  std::vector<Fixup> fixups_;
  // Together with arrays_ this lists every node created, reachable from the root or not.
  // CheckGraph walks both lists and Run uses them to cut links after an error.
  std::vector<ObjectPtr> objects_;
  std::vector<ArrayPtr> arrays_;
};

}  // namespace

// Makes a fresh Reader per call because its tables and counters are not reset between runs.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  return Reader(bytes, options).Run();
}

}  // namespace engine::nrbf

namespace engine::nrbf::wire {
namespace {

// Matches whole names, including case. The set can hold views because they point at string
// literals, which live as long as the program.
bool IsPlatformPrimitiveName(std::string_view name) {
  static const std::unordered_set<std::string_view> kNames = {
      "System.Boolean", "System.Byte",     "System.Char",     "System.Decimal", "System.Double",
      "System.Int16",   "System.Int32",    "System.Int64",    "System.SByte",   "System.Single",
      "System.TimeSpan", "System.DateTime", "System.UInt16",   "System.UInt32",  "System.UInt64",
      "System.String",  "System.Object",   "System.Guid"};
  return kNames.contains(name);
}

// Matched as prefixes in Allowed. A match is not enough by itself, as the arguments that follow
// must pass too.
constexpr std::string_view kGenericPlatformTypes[] = {
    "System.Collections.Generic.List`1",
    "System.Collections.Generic.Dictionary`2",
    "System.Collections.Generic.KeyValuePair`2",
    "System.Collections.Generic.HashSet`1",
    "System.Collections.Generic.GenericEqualityComparer`1",
    "System.Collections.Generic.ObjectEqualityComparer`1",
};

// Declared ahead because Allowed and AllowedArguments call each other for nested generics.
bool Allowed(std::string_view name, const ReadOptions& options, int depth);

// A generic argument list "[[A, lib],[B, lib]]": every argument must itself be an allowed type.
bool AllowedArguments(std::string_view args, const ReadOptions& options, int depth) {
  // Also refuses a generic name with no arguments, for which args is empty.
  if (args.size() < 4 || args.front() != '[' || args.back() != ']') return false;
  args = args.substr(1, args.size() - 2);
  while (!args.empty()) {
    if (args.front() != '[') return false;
    int level = 0;
    std::size_t end = 0;
    // Finds the bracket that closes this argument by counting levels, so brackets of nested
    // generics and arrays do not end it early.
    for (; end < args.size(); ++end) {
      if (args[end] == '[') ++level;
      if (args[end] == ']' && --level == 0) break;
    }
    if (end == args.size()) return false;
    std::string_view arg = args.substr(1, end - 1);
    // The type name ends at the first comma outside brackets; the rest names its library.
    int inner = 0;
    std::size_t comma = 0;
    // In "System.Int32, lib" the scan stops at 12 and leaves "System.Int32". Commas within a
    // nested generic's own brackets are passed over, and without a comma the whole text is the
    // name.
    for (; comma < arg.size(); ++comma) {
      if (arg[comma] == '[') ++inner;
      if (arg[comma] == ']') --inner;
      if (arg[comma] == ',' && inner == 0) break;
    }
    if (!Allowed(arg.substr(0, comma), options, depth + 1)) return false;
    args = args.substr(end + 1);
    if (!args.empty()) {
      if (args.front() != ',') return false;
      args = args.substr(1);
    }
  }
  return true;
}

// Accepts a name that is a known platform type, a class listed in the options, or a known generic
// whose arguments all pass. Recursion goes through AllowedArguments and adds one to depth each
// time, so names at depth 8 are still examined and those at depth 9 are refused.
bool Allowed(std::string_view name, const ReadOptions& options, int depth) {
  if (depth > 8) return false;
  // Removes one pair of brackets, so an array is judged by its element type.
  if (name.ends_with("[]")) name.remove_suffix(2);
  if (IsPlatformPrimitiveName(name) || options.classes.contains(std::string(name))) return true;
  for (std::string_view generic : kGenericPlatformTypes) {
    // The arguments decide the result here. For a name starting with "List`12" the rest begins
    // with "2" and not a bracket, so a longer arity does not slip through as a prefix match.
    if (name.starts_with(generic)) return AllowedArguments(name.substr(generic.size()), options, depth);
  }
  return false;
}

}  // namespace

// Entry point for the reader, used for class records and for the element class of arrays. Nesting
// is counted from 0 for each name.
bool AllowedClass(std::string_view name, const ReadOptions& options) { return Allowed(name, options, 0); }

}  // namespace engine::nrbf::wire
