#pragma once
// Binary object streams of the .NET BinaryFormatter ([MS-NRBF]): the save file's on-disk format.
//
// Object model
//   Value   - null, one primitive (bool, uint8_t, int8_t, char16_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
//             uint64_t, float, double, DateTime, TimeSpan, Decimal), a string, an ObjectPtr or an ArrayPtr.
//             Build with the factories (Value::Int32(5), Value::Str("x"), Value::Obj(o)); read with
//             value.As<int32_t>() (nullptr when the value holds something else) or the typed helpers below.
//   Object  - one class record: class name ("PlayerData", nested types as "ItemStat+Stat"), library (the full
//             assembly name; empty for the system library), and its members in order, each a name, a Value and
//             the member's declared TypeRef. Add(name, value) infers the declared type from the value; pass a
//             TypeRef when the value is null or the declared type differs (a list member that is null, etc.).
//             Find(name) gives a member's Value, Get<T>(name) its value as T (both nullptr when absent).
//   Array   - a one-dimensional array with its element TypeRef.
//   Objects and arrays are shared_ptrs: an object reachable twice is written once and, when read, comes back as
//   one object (the same shared_ptr). Objects marked value_type (enums, Guid, key/value pairs) are written inline
//   wherever they appear, as the platform does for structs, and are never shared.
//
// Writing:  WriteResult w = Write(root);        w.bytes, or w.error when the model is inconsistent.
// Reading:  ReadOptions o; o.classes = {"PlayerData", ...};
//           ReadResult r = Read(bytes, o);      r.root, or r.error {what, offset}.
//   Only registered class names (matched by class name, whatever library the stream names) and the platform
//   types below become objects; anything else, malformed, truncated or over the limits is an error value.
//   Bytes after the message end are ignored. Members are kept by name as the stream has them, so a record
//   written by an older build simply lacks the newer members (Find returns nullptr).
//   Cyclic graphs are refused on read: saved graphs are trees with shared leaves.
//
// Platform shapes (exact layouts of the reference serializer): MakeList / ReadList (List<T>),
// MakeStringDictionary / ReadStringDictionary (Dictionary<string, T>), MakeStringHashSet / ReadStringHashSet
// (HashSet<string>), GuidValue / ReadGuid, MakeEnum / ReadEnum, DateTime {ticks, kind}.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace engine::nrbf {

// The game's own library name in streams we write.
inline constexpr std::string_view kGameLibrary = "Kestrovane, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kSystemCoreLibrary =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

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

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// Ticks are 100 ns since 0001-01-01 00:00; only the low 62 bits are stored.
struct DateTime {
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};
inline constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

struct TimeSpan {
  std::int64_t ticks = 0;
  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

// Decimals travel as their invariant text ("12.50").
struct Decimal {
  std::string text;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// The declared type of a member or of array elements.
struct TypeRef {
  enum class Kind : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,  // a class of the system library: name only
    Class = 4,        // a class of another library: name and library
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
  };
  Kind kind = Kind::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string class_name;                          // SystemClass and Class
  std::string library;                             // Class

  static TypeRef Of(PrimitiveType p) { return {Kind::Primitive, p, {}, {}}; }
  static TypeRef Str() { return {Kind::String, PrimitiveType::Int32, {}, {}}; }
  static TypeRef AnyObject() { return {}; }
  static TypeRef System(std::string name) { return {Kind::SystemClass, PrimitiveType::Int32, std::move(name), {}}; }
  static TypeRef Class(std::string name, std::string library = std::string(kGameLibrary)) {
    return {Kind::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
  }
  static TypeRef ObjectArray() { return {Kind::ObjectArray, PrimitiveType::Int32, {}, {}}; }
  static TypeRef StringArray() { return {Kind::StringArray, PrimitiveType::Int32, {}, {}}; }
  static TypeRef PrimitiveArray(PrimitiveType p) { return {Kind::PrimitiveArray, p, {}, {}}; }
  friend bool operator==(const TypeRef&, const TypeRef&) = default;
};

class Object;
class Array;
using ObjectPtr = std::shared_ptr<Object>;
using ArrayPtr = std::shared_ptr<Array>;

class Value {
 public:
  using Storage = std::variant<std::monostate, bool, std::uint8_t, std::int8_t, char16_t, std::int16_t, std::uint16_t,
                               std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, DateTime,
                               TimeSpan, Decimal, std::string, ObjectPtr, ArrayPtr>;

  Value() = default;
  static Value Null() { return {}; }
  static Value Bool(bool v) { return Value(Storage(std::in_place_type<bool>, v)); }
  static Value Byte(std::uint8_t v) { return Value(Storage(std::in_place_type<std::uint8_t>, v)); }
  static Value SByte(std::int8_t v) { return Value(Storage(std::in_place_type<std::int8_t>, v)); }
  static Value Char(char16_t v) { return Value(Storage(std::in_place_type<char16_t>, v)); }
  static Value Int16(std::int16_t v) { return Value(Storage(std::in_place_type<std::int16_t>, v)); }
  static Value UInt16(std::uint16_t v) { return Value(Storage(std::in_place_type<std::uint16_t>, v)); }
  static Value Int32(std::int32_t v) { return Value(Storage(std::in_place_type<std::int32_t>, v)); }
  static Value UInt32(std::uint32_t v) { return Value(Storage(std::in_place_type<std::uint32_t>, v)); }
  static Value Int64(std::int64_t v) { return Value(Storage(std::in_place_type<std::int64_t>, v)); }
  static Value UInt64(std::uint64_t v) { return Value(Storage(std::in_place_type<std::uint64_t>, v)); }
  static Value Single(float v) { return Value(Storage(std::in_place_type<float>, v)); }
  static Value Double(double v) { return Value(Storage(std::in_place_type<double>, v)); }
  static Value Date(DateTime v) { return Value(Storage(std::in_place_type<DateTime>, v)); }
  static Value Span(TimeSpan v) { return Value(Storage(std::in_place_type<TimeSpan>, v)); }
  static Value Dec(Decimal v) { return Value(Storage(std::in_place_type<Decimal>, std::move(v))); }
  static Value Str(std::string v) { return Value(Storage(std::in_place_type<std::string>, std::move(v))); }
  static Value Obj(ObjectPtr v) { return v ? Value(Storage(std::in_place_type<ObjectPtr>, std::move(v))) : Value(); }
  static Value Arr(ArrayPtr v) { return v ? Value(Storage(std::in_place_type<ArrayPtr>, std::move(v))) : Value(); }

  bool IsNull() const { return std::holds_alternative<std::monostate>(storage_); }
  // The held value of type T, or nullptr.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&storage_);
  }
  template <class T>
  T* As() {
    return std::get_if<T>(&storage_);
  }
  // Shortcuts: nullptr when not an object / array.
  Object* AsObject() const;
  Array* AsArray() const;
  // The primitive kind held, if any (strings, objects, arrays and null have none).
  std::optional<PrimitiveType> Primitive() const;
  // The declared type Add() uses for this value (Object for null).
  TypeRef InferType() const;

  const Storage& storage() const { return storage_; }

 private:
  explicit Value(Storage s) : storage_(std::move(s)) {}
  Storage storage_;
};

struct Member {
  std::string name;
  Value value;
  TypeRef type;
};

class Object {
 public:
  Object() = default;
  explicit Object(std::string class_name, std::string library = std::string(kGameLibrary))
      : class_name(std::move(class_name)), library(std::move(library)) {}

  std::string class_name;
  std::string library;  // empty: the system library
  bool value_type = false;
  std::vector<Member> members;

  // Appends a member (declared type inferred from the value, or given).
  Object& Add(std::string name, Value value);
  Object& Add(std::string name, Value value, TypeRef type);
  // The member's value, or nullptr when the record has no such member.
  const Value* Find(std::string_view name) const;
  Value* Find(std::string_view name);
  // The member's value as T (Get<std::int32_t>("gold")), or nullptr when absent or of another kind.
  template <class T>
  const T* Get(std::string_view name) const {
    const Value* v = Find(name);
    return v ? v->As<T>() : nullptr;
  }
};

class Array {
 public:
  Array() = default;
  explicit Array(TypeRef element, std::vector<Value> items = {}) : element(std::move(element)), items(std::move(items)) {}
  TypeRef element;
  std::vector<Value> items;
};

inline ObjectPtr MakeObject(std::string class_name, std::string library = std::string(kGameLibrary)) {
  return std::make_shared<Object>(std::move(class_name), std::move(library));
}

struct Error {
  std::string what;
  std::size_t offset = 0;  // byte offset in the stream where the fault was found
};

struct ReadOptions {
  // Class names (as in the stream: "PlayerData", "ItemStat+Stat") that may become objects, besides the platform
  // types (List, Dictionary, HashSet, key/value pair, Guid, the default comparers).
  std::unordered_set<std::string> classes;
  std::size_t max_depth = 128;               // nesting of inline records and longest chain of references
  std::size_t max_records = 1u << 20;        // records of every kind in one stream
  std::size_t max_array_elements = 1u << 21;  // summed over all arrays (null runs included)
  std::size_t max_string_bytes = 1u << 26;    // text materialised: strings (each reference counted), names
};

struct ReadResult {
  Value root;
  std::optional<Error> error;
  explicit operator bool() const { return !error.has_value(); }
};

struct WriteResult {
  std::vector<std::uint8_t> bytes;
  std::optional<Error> error;  // offset: bytes written so far
  explicit operator bool() const { return !error.has_value(); }
};

ReadResult Read(std::span<const std::uint8_t> bytes, const ReadOptions& options);
// The root must be an object or an array.
WriteResult Write(const Value& root);
inline WriteResult Write(const ObjectPtr& root) { return Write(Value::Obj(root)); }

// ---- Platform shapes ----

// "Name, Library" as used inside generic type names; system types get the system library.
std::string QualifiedName(const TypeRef& type);
// The declared type of a List<T> / Dictionary<string, T> / HashSet<string> / Guid member, for null members.
TypeRef ListType(const TypeRef& element);
TypeRef StringDictionaryType(const TypeRef& value);
TypeRef StringHashSetType();
TypeRef GuidType();
inline TypeRef EnumType(std::string name, std::string library = std::string(kGameLibrary)) {
  return TypeRef::Class(std::move(name), std::move(library));
}

// Buckets of the platform's hash tables holding count entries filled one at a time (a dictionary's HashSize, a
// hash set's Capacity), and a list's capacity for count items added one at a time.
std::int32_t HashSizeFor(std::size_t count);
std::size_t ListCapacityFor(std::size_t count);

// List<T>. Element types: TypeRef::Str(), TypeRef::Of(Int32/Boolean/...), EnumType(...), TypeRef::Class(...).
// Spare capacity is filled with null (references) or the default (primitives, enums), as the platform does.
ObjectPtr MakeList(const TypeRef& element, std::vector<Value> items);
// The first _size items of a List<T>; nullopt when the value is null or not a list.
std::optional<std::vector<Value>> ReadList(const Value& list);

// Dictionary<string, T> (entries keep the given order).
ObjectPtr MakeStringDictionary(const TypeRef& value, std::vector<std::pair<std::string, Value>> entries);
std::optional<std::vector<std::pair<std::string, Value>>> ReadStringDictionary(const Value& dictionary);

// HashSet<string>.
ObjectPtr MakeStringHashSet(std::vector<std::string> elements);
std::optional<std::vector<std::string>> ReadStringHashSet(const Value& set);

// System.Guid, held as the platform's fields.
struct Guid {
  std::uint32_t a = 0;
  std::uint16_t b = 0;
  std::uint16_t c = 0;
  std::array<std::uint8_t, 8> d{};  // _d to _k
  friend bool operator==(const Guid&, const Guid&) = default;
};
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (hex, any case); nullopt when malformed.
std::optional<Guid> ParseGuid(std::string_view text);
// Hyphenated lower-case form.
std::string FormatGuid(const Guid& guid);
Value GuidValue(const Guid& guid);
std::optional<Guid> ReadGuid(const Value& value);

// An enumeration value: a value-type record of the enum's type holding value__ (Int32).
Value MakeEnum(std::string type_name, std::int32_t value, std::string library = std::string(kGameLibrary));
// value__ of an enum record (any integral underlying type that fits); nullopt otherwise.
std::optional<std::int32_t> ReadEnum(const Value& value);

}  // namespace engine::nrbf
