/*
 * Turns a graph of objects and arrays into one stream of binary records. The root is given the
 * first id and queued; writing a queued record gives ids to the objects and arrays it refers to
 * and queues them in turn, until the queue is empty. Strings and value-type records are written in
 * place instead. Ids for all of these come from one counter, and lookup tables remember strings,
 * libraries and class layouts already written so that later uses shrink to an id. The first error
 * is kept, stops the work and replaces the output.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/nrbf/nrbf.h"
#include "engine/nrbf/wire.h"

namespace engine::nrbf {
namespace {

using wire::Record;

// Value types nest inside each other only as deep as real structs do; deeper means a cycle of inline records.
constexpr int kMaxInlineDepth = 64;

// Good for one Run: the output is finished and moved away at the end, and the tables keep raw
// pointers into the graph. The graph must therefore stay alive and unchanged while it is written.
class Writer {
 public:
  WriteResult Run(const Value& root) {
    WriteResult result;
    const Object* root_object = root.AsObject();
    const Array* root_array = root.AsArray();
    if (!root_object && !root_array) {
      Fail("the root must be an object or an array");
    } else {
      U8(static_cast<std::uint8_t>(Record::SerializedStreamHeader));
      I32(1);   // root id: the first id handed out below
      I32(-1);  // header id
      I32(1);   // major version
      I32(0);   // minor version
      if (root_object) {
        // The counter starts at 0, so this first call returns 1, the root id already written in
        // the header. Asking for any other id before this point would break that match.
        IdOf(root_object);
      } else {
        IdOf(root_array);
      }
      // Writing a record may add to the queue. Cycles still end, because IdOf queues an object or
      // array only the first time its address is seen.
      while (!error_ && !queue_.empty()) {
        Pending next = queue_.front();
        queue_.pop_front();
        if (next.object) {
          WriteObject(*next.object, next.id, 0);
        } else {
          WriteArray(*next.array, next.id, 0);
        }
      }
      U8(static_cast<std::uint8_t>(Record::MessageEnd));
    }
    if (error_) {
      result.error = std::move(error_);
    } else {
      // Output keeps the vector longer than what was written, so it has to be cut to size before
      // the bytes are moved out.
      out_.Finish();
      result.bytes = std::move(bytes_);
    }
    return result;
  }

 private:
  // One of the two pointers is set, and it is borrowed from the graph.
  struct Pending {
    const Object* object = nullptr;
    const Array* array = nullptr;
    std::int32_t id = 0;
  };

  // Keeps the first failure, since later ones may only follow from it. The error also records how
  // many bytes had been written.
  void Fail(std::string what) {
    if (!error_) error_ = Error{std::move(what), out_.size()};
  }

  // Objects, arrays, strings and libraries share this sequence, so no two of them get the same id.
  // Inline records take a number from it too and use it negated.
  std::int32_t NextId() { return ++last_id_; }

  // Reference objects get their id when first met and are written after the record that met them.
  std::int32_t IdOf(const Object* o) {
    // The placeholder 0 lets one lookup both find and insert. A new number is drawn only for a new
    // address, so repeated references use up no ids.
    auto [it, added] = ids_.try_emplace(o, 0);
    if (added) {
      it->second = NextId();
      queue_.push_back(Pending{o, nullptr, it->second});
    }
    return it->second;
  }
  std::int32_t IdOf(const Array* a) {
    auto [it, added] = ids_.try_emplace(a, 0);
    if (added) {
      it->second = NextId();
      queue_.push_back(Pending{nullptr, a, it->second});
    }
    return it->second;
  }

  void U8(std::uint8_t v) { out_.U8(v); }
  void U16(std::uint16_t v) { out_.U16(v); }
  void U32(std::uint32_t v) { out_.U32(v); }
  void U64(std::uint64_t v) { out_.U64(v); }
  void I32(std::int32_t v) { out_.I32(v); }

  void Text(std::string_view s) {
    if (!wire::PutText(out_, s)) Fail("string too long");
  }

  // Writes the character as UTF-8 in one to three bytes. Half of a surrogate pair has no UTF-8
  // form of its own, so it fails.
  void Char(char16_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      Fail("a lone surrogate cannot be written as a char");
    } else if (c < 0x80) {
      U8(static_cast<std::uint8_t>(c));
    } else if (c < 0x800) {
      // The top five bits go into the lead byte and the low six into the next: U+00E9 becomes C3
      // A9.
      U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
      U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else {
      U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
      U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    }
  }

  // Where a value sits, spelled out only when something is wrong with it.
  struct Where {
    const Object* owner = nullptr;  // null: an array element
    std::size_t member = 0;
    std::string Text() const {
      return owner ? owner->class_name + "." + owner->members[member].name : std::string("array element");
    }
  };

  // The raw bytes of a primitive, which must be of the declared kind.
  void Primitive(const Value& v, PrimitiveType want, const Where& where) {
    // The kinds must be equal, with no widening: an Int16 in a member declared Int32 fails. This
    // check is also what keeps each std::get below from throwing.
    std::optional<PrimitiveType> have = v.Primitive();
    if (!have || *have != want) {
      Fail(where.Text() + ": value does not match its declared primitive type");
      return;
    }
    const Value::Storage& s = v.storage();
    switch (want) {
      case PrimitiveType::Boolean: U8(std::get<bool>(s) ? 1 : 0); break;
      case PrimitiveType::Byte: U8(std::get<std::uint8_t>(s)); break;
      case PrimitiveType::SByte: U8(static_cast<std::uint8_t>(std::get<std::int8_t>(s))); break;
      case PrimitiveType::Char: Char(std::get<char16_t>(s)); break;
      case PrimitiveType::Int16: U16(static_cast<std::uint16_t>(std::get<std::int16_t>(s))); break;
      case PrimitiveType::UInt16: U16(std::get<std::uint16_t>(s)); break;
      case PrimitiveType::Int32: U32(static_cast<std::uint32_t>(std::get<std::int32_t>(s))); break;
      case PrimitiveType::UInt32: U32(std::get<std::uint32_t>(s)); break;
      case PrimitiveType::Int64: U64(static_cast<std::uint64_t>(std::get<std::int64_t>(s))); break;
      case PrimitiveType::UInt64: U64(std::get<std::uint64_t>(s)); break;
      case PrimitiveType::Single: U32(std::bit_cast<std::uint32_t>(std::get<float>(s))); break;
      case PrimitiveType::Double: U64(std::bit_cast<std::uint64_t>(std::get<double>(s))); break;
      case PrimitiveType::TimeSpan: U64(static_cast<std::uint64_t>(std::get<TimeSpan>(s).ticks)); break;
      case PrimitiveType::DateTime: {
        const DateTime& d = std::get<DateTime>(s);
        // The ticks take the low 62 bits and the kind the top two, so kind 1 with 5 ticks gives
        // 0x4000000000000005. The mask keeps the sign bits of negative ticks out of the kind.
        std::uint64_t raw = (static_cast<std::uint64_t>(d.ticks) & 0x3FFFFFFFFFFFFFFFull) |
                            (static_cast<std::uint64_t>(d.kind) << 62);
        U64(raw);
        break;
      }
      case PrimitiveType::Decimal: Text(std::get<Decimal>(s).text); break;
    }
  }

  // Has a side effect on first use: it writes a library record at the current position. Call it
  // for a new library only between records; afterwards it merely returns the id.
  std::int32_t LibraryId(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    std::int32_t id = NextId();
    libraries_.emplace(name, id);
    U8(static_cast<std::uint8_t>(Record::BinaryLibrary));
    I32(id);
    Text(name);
    return id;
  }

  // Libraries must be announced before the record that names them.
  void AnnounceLibraries(const Object& o) {
    if (!o.library.empty()) LibraryId(o.library);
    for (const Member& m : o.members) {
      if (m.type.kind == TypeRef::Kind::Class) LibraryId(m.type.library);
    }
  }

  // Runs in the middle of a class or array record, so the library it asks for must already be
  // announced. Otherwise a library record would land inside the one being written.
  void TypeInfo(const TypeRef& t) {
    wire::PutTypeInfo(out_, t, [this](const std::string& library) { return LibraryId(library); });
  }

  // Order counts as well as content, because a record that reuses a layout writes its values by
  // position, without names.
  static bool SameLayout(const Object& a, const Object& b) {
    if (a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
      if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) return false;
    }
    return true;
  }

  // The id of an earlier record of the same class and member layout, or 0.
  std::int32_t KnownLayout(const Object& o) {
    // The class name alone is not enough: the same name may occur with another library or with
    // other members, so one name can hold several layouts.
    auto it = layouts_.find(o.class_name);
    if (it == layouts_.end()) return 0;
    for (const auto& [exemplar, id] : it->second) {
      if (exemplar->library == o.library && SameLayout(*exemplar, o)) return id;
    }
    return 0;
  }

  // Writes the class description, or a reference to an earlier one, and then the member values.
  // The depth counts inline nesting only; queued objects start again at 0.
  void WriteObject(const Object& o, std::int32_t id, int depth) {
    if (depth > kMaxInlineDepth) {
      Fail("value-type records nest too deeply (a cycle of inline records?)");
      return;
    }
    // The earlier record may have been an inline one with a negative id, so the test is for
    // non-zero rather than positive.
    if (std::int32_t known = KnownLayout(o)) {
      U8(static_cast<std::uint8_t>(Record::ClassWithId));
      I32(id);
      I32(known);
    } else {
      AnnounceLibraries(o);
      // Registered before the members are written, so an inline record of the same class nested
      // inside this one can already refer to it.
      layouts_[o.class_name].emplace_back(&o, id);
      bool system = o.library.empty();
      U8(static_cast<std::uint8_t>(system ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes));
      I32(id);
      Text(o.class_name);
      I32(static_cast<std::int32_t>(o.members.size()));
      // Names, kinds and extra type information are three separate blocks, each in member order,
      // so the loops cannot be merged into one.
      for (const Member& m : o.members) Text(m.name);
      for (const Member& m : o.members) U8(static_cast<std::uint8_t>(m.type.kind));
      for (const Member& m : o.members) TypeInfo(m.type);
      if (!system) I32(LibraryId(o.library));
    }
    for (std::size_t i = 0; i < o.members.size(); ++i) {
      if (error_) return;
      const Member& m = o.members[i];
      // A declared primitive is written as bare bytes, since its type is in the class description.
      // Everything else needs a record tag and goes through Item.
      if (m.type.kind == TypeRef::Kind::Primitive) {
        Primitive(m.value, m.type.primitive, Where{&o, i});
      } else {
        Item(m.value, m.type, Where{&o, i}, depth);
      }
    }
  }

  // Whether a record-valued item fits the declared type, so the platform can store it there.
  static bool Fits(const Value& v, const TypeRef& t) {
    using K = TypeRef::Kind;
    // Null fits every record slot, and a slot declared as object takes anything, including a
    // primitive, which Item then writes with its type code.
    if (v.IsNull() || t.kind == K::Object) return true;
    if (v.As<std::string>()) return t.kind == K::String;
    if (const Array* a = v.AsArray()) {
      switch (t.kind) {
        case K::StringArray: return a->element.kind == K::String;
        case K::ObjectArray: return a->element.kind == K::Object;
        case K::PrimitiveArray: return a->element.kind == K::Primitive && a->element.primitive == t.primitive;
        case K::SystemClass:
        // An array whose element type is a class is declared by name, with "[]" at its end; the
        // element class itself is not compared.
        case K::Class: return t.class_name.ends_with("[]");
        default: return false;
      }
    }
    // Only the kind is checked. Whether the object's class is the declared one is left to the
    // caller.
    if (v.AsObject()) return t.kind == K::SystemClass || t.kind == K::Class;
    return false;  // a primitive where a record is declared: only an object slot may box it
  }

  // One record-valued member or array element.
  void Item(const Value& v, const TypeRef& declared, const Where& where, int depth) {
    if (!Fits(v, declared)) {
      Fail(where.Text() + ": value does not match its declared type");
      return;
    }
    if (v.IsNull()) {
      U8(static_cast<std::uint8_t>(Record::ObjectNull));
    } else if (const std::string* s = v.As<std::string>()) {
      // Strings are matched by content, not by address: the second use of an equal text is written
      // as a reference to the first.
      auto it = strings_.find(*s);
      if (it != strings_.end()) {
        U8(static_cast<std::uint8_t>(Record::MemberReference));
        I32(it->second);
      } else {
        std::int32_t id = NextId();
        strings_.emplace(*s, id);
        U8(static_cast<std::uint8_t>(Record::BinaryObjectString));
        I32(id);
        Text(*s);
      }
    } else if (auto p = v.Primitive()) {
      U8(static_cast<std::uint8_t>(Record::MemberPrimitiveTyped));
      U8(static_cast<std::uint8_t>(*p));
      Primitive(v, *p, where);
    } else if (const Object* o = v.AsObject()) {
      if (o->value_type) {
        // An inline record has no entry in ids_, so a value-type object used in two places is
        // written twice. Following it directly, without the queue, is why the depth must be
        // counted.
        WriteObject(*o, -NextId(), depth + 1);
      } else {
        U8(static_cast<std::uint8_t>(Record::MemberReference));
        // Only the reference is written here; the body follows when Run reaches it in the queue.
        I32(IdOf(o));
      }
    } else if (const Array* a = v.AsArray()) {
      U8(static_cast<std::uint8_t>(Record::MemberReference));
      I32(IdOf(a));
    }
  }

  void NullRun(std::size_t n) { wire::PutNullRun(out_, n); }

  void WriteArray(const Array& a, std::int32_t id, int depth) {
    using K = TypeRef::Kind;
    if (a.items.size() > 0x7fffffffu) {
      Fail("array too long");
      return;
    }
    auto length = static_cast<std::int32_t>(a.items.size());
    const Where where;
    // Primitive items are packed without tags, so an empty slot cannot be expressed and fails in
    // Primitive.
    if (a.element.kind == K::Primitive) {
      U8(static_cast<std::uint8_t>(Record::ArraySinglePrimitive));
      I32(id);
      I32(length);
      U8(static_cast<std::uint8_t>(a.element.primitive));
      for (const Value& v : a.items) {
        if (error_) return;
        Primitive(v, a.element.primitive, where);
      }
      return;
    }
    if (a.element.kind == K::String || a.element.kind == K::Object) {
      U8(static_cast<std::uint8_t>(a.element.kind == K::String ? Record::ArraySingleString : Record::ArraySingleObject));
      I32(id);
      I32(length);
    } else {
      // Must come before the array's tag, because TypeInfo below needs the id to exist already.
      if (a.element.kind == K::Class) LibraryId(a.element.library);
      // An array counts as jagged when its elements are arrays themselves, whether the kind says
      // so or the class name ends in "[]".
      bool jagged = a.element.kind == K::ObjectArray || a.element.kind == K::StringArray ||
                    a.element.kind == K::PrimitiveArray || a.element.class_name.ends_with("[]");
      U8(static_cast<std::uint8_t>(Record::BinaryArray));
      I32(id);
      U8(static_cast<std::uint8_t>(jagged ? wire::ArrayShape::Jagged : wire::ArrayShape::Single));
      I32(1);  // rank
      I32(length);
      U8(static_cast<std::uint8_t>(a.element.kind));
      TypeInfo(a.element);
    }
    // Empty slots are counted and written as one run before the next real item. For x, null, null,
    // y the output is x, a run of two, then y.
    std::size_t nulls = 0;
    for (const Value& v : a.items) {
      if (error_) return;
      if (v.IsNull()) {
        ++nulls;
        continue;
      }
      NullRun(nulls);
      nulls = 0;
      Item(v, a.element, where, depth);
    }
    // Writes the run at the end of the array, such as the spare slots of a list; a count of 0
    // writes nothing.
    NullRun(nulls);
  }

  // Must be declared before out_, which holds a reference to it and may still resize it when
  // destroyed. Members are destroyed in reverse order, so the vector outlives its user.
  std::vector<std::uint8_t> bytes_;
  wire::Output out_{bytes_};  // into bytes_
  std::optional<Error> error_;
  std::int32_t last_id_ = 0;
  // Keyed by address, with objects and arrays in one table.
  std::unordered_map<const void*, std::int32_t> ids_;
  std::unordered_map<std::string, std::int32_t> strings_;
  std::unordered_map<std::string, std::int32_t> libraries_;
  // Class name -> the records that carried a layout for it (each with its own id).
  std::unordered_map<std::string, std::vector<std::pair<const Object*, std::int32_t>>> layouts_;
  // First in, first out, so queued records are written in the order their ids were given.
  std::deque<Pending> queue_;
};

}  // namespace

// Each call has its own Writer, so ids and remembered strings never carry over between streams.
WriteResult Write(const Value& root) { return Writer().Run(root); }

}  // namespace engine::nrbf
