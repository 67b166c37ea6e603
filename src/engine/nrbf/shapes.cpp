// The platform's collection, GUID and enumeration records, laid out as the reference serializer writes them.
#include <cstdio>
#include <climits>
#include <type_traits>
#include <unordered_set>

#include "engine/nrbf/nrbf.h"

namespace engine::nrbf {
namespace {

// Each prefix stops after the opening brackets of the generic arguments. The builders below append
// the argument names and the closing brackets, while the readers match only this prefix, so one
// reader accepts the container whatever its arguments are.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[";
constexpr std::string_view kHashSetPrefix = "System.Collections.Generic.HashSet`1[[";
constexpr std::string_view kPairPrefix = "System.Collections.Generic.KeyValuePair`2[[";

// Gives the name without a library; QualifiedName adds that. A code outside the switch falls
// through to System.Object.
std::string_view SystemName(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
  }
  return "System.Object";
}

// The name carries its own generic argument, the library-qualified string type, so it changes
// whenever QualifiedName does.
std::string StringComparerName() {
  return "System.Collections.Generic.GenericEqualityComparer`1[[" + QualifiedName(TypeRef::Str()) + "]]";
}

// The default string comparer: a record without members.
Value StringComparer() { return Value::Obj(MakeObject(StringComparerName(), "")); }

// Bucket counts the platform's hash tables grow through when filled one entry at a time.
bool IsPrime(std::int64_t n) {
  if (n < 2) return false;
  if (n % 2 == 0) return n == 2;
  // A composite number has a divisor no larger than its square root, and even numbers are settled
  // above, so odd divisors up to that point are enough. The 64-bit square cannot overflow for
  // candidates below 2^31.
  for (std::int64_t d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

// Returns the first table entry that is at least min: 0 gives 3, 14 gives 17. Past the end of the
// table it searches for a prime itself. The table must stay in ascending order, since the first
// match wins.
std::int64_t GetPrime(std::int64_t min) {
  static constexpr std::int64_t kPrimes[] = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
      131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
      1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
      108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
      968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (std::int64_t p : kPrimes) {
    if (p >= min) return p;
  }
  // Setting the lowest bit turns an even start into the next odd number and leaves an odd one
  // alone, so the step of 2 visits odd candidates only.
  for (std::int64_t i = min | 1; i < 0x7fffffff; i += 2) {
    // A prime that is one more than a multiple of 101 is passed over even though it is large
    // enough, so the result can be a later prime than the nearest one.
    if (IsPrime(i) && (i - 1) % 101 != 0) return i;
  }
  return min;
}

// The default of a value-type record: same class, every member zero, null or default in turn.
Value DefaultOf(const Value& sample, const TypeRef& element, int depth = 0);

Value ZeroPrimitive(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Boolean: return Value::Bool(false);
    case PrimitiveType::Byte: return Value::Byte(0);
    case PrimitiveType::SByte: return Value::SByte(0);
    case PrimitiveType::Char: return Value::Char(u'\0');
    case PrimitiveType::Int16: return Value::Int16(0);
    case PrimitiveType::UInt16: return Value::UInt16(0);
    case PrimitiveType::Int32: return Value::Int32(0);
    case PrimitiveType::UInt32: return Value::UInt32(0);
    case PrimitiveType::Int64: return Value::Int64(0);
    case PrimitiveType::UInt64: return Value::UInt64(0);
    case PrimitiveType::Single: return Value::Single(0.0f);
    case PrimitiveType::Double: return Value::Double(0.0);
    case PrimitiveType::TimeSpan: return Value::Span({});
    case PrimitiveType::DateTime: return Value::Date({});
    case PrimitiveType::Decimal: return Value::Dec({"0"});
  }
  return {};
}

// The sample supplies only the layout: class, library, member names and declared types. Its values
// are not carried over, because each member is replaced by its own default. An element that is not
// a value-type record comes back as an empty Value, and so does nesting beyond depth 16, which
// also ends the recursion if records contain themselves.
Value DefaultOf(const Value& sample, const TypeRef& element, int depth) {
  // The declared type decides before the sample is looked at, so a primitive element gets its
  // typed zero whatever the sample holds.
  if (element.kind == TypeRef::Kind::Primitive) return ZeroPrimitive(element.primitive);
  const Object* o = sample.AsObject();
  if (!o || !o->value_type || depth > 16) return {};
  auto copy = std::make_shared<Object>(o->class_name, o->library);
  copy->value_type = true;
  for (const Member& m : o->members) {
    copy->Add(m.name, DefaultOf(m.value, m.type, depth + 1), m.type);
  }
  return Value::Obj(copy);
}

// Returns a borrowed pointer into the object held by v, so it must not outlive v. A value that is
// no object and an object of another class both give nullptr, which the readers turn into nullopt.
const Object* WithPrefix(const Value& v, std::string_view prefix) {
  const Object* o = v.AsObject();
  return (o && o->class_name.starts_with(prefix)) ? o : nullptr;
}

}  // namespace

// Replays growth step by step instead of asking for the nearest prime, because the two differ. For
// 8 entries the size goes 3, 7, 17 and the result is 17, while GetPrime(8) alone would give 11. No
// entries means size 0, with no table at all.
std::int32_t HashSizeFor(std::size_t count) {
  if (count == 0) return 0;
  std::int64_t size = GetPrime(0);
  while (static_cast<std::int64_t>(count) > size) size = GetPrime(2 * size);
  return static_cast<std::int32_t>(size);
}

// Capacity starts at 4 and doubles until the items fit: 5 items give 8, 9 give 16, and an empty
// list gives 0.
std::size_t ListCapacityFor(std::size_t count) {
  if (count == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return capacity;
}

// Produces the "type, library" form used inside the brackets of generic names. Only the Class kind
// brings its own library; the other kinds are placed in kSystemLibrary. It nests, because a class
// name passed in may itself be a finished generic name.
std::string QualifiedName(const TypeRef& type) {
  switch (type.kind) {
    case TypeRef::Kind::Primitive: return std::string(SystemName(type.primitive)) + ", " + std::string(kSystemLibrary);
    case TypeRef::Kind::String: return "System.String, " + std::string(kSystemLibrary);
    case TypeRef::Kind::Object: return "System.Object, " + std::string(kSystemLibrary);
    case TypeRef::Kind::SystemClass: return type.class_name + ", " + std::string(kSystemLibrary);
    case TypeRef::Kind::Class: return type.class_name + ", " + type.library;
    case TypeRef::Kind::ObjectArray: return "System.Object[], " + std::string(kSystemLibrary);
    case TypeRef::Kind::StringArray: return "System.String[], " + std::string(kSystemLibrary);
    case TypeRef::Kind::PrimitiveArray:
      return std::string(SystemName(type.primitive)) + "[], " + std::string(kSystemLibrary);
  }
  return {};
}

TypeRef ListType(const TypeRef& element) {
  return TypeRef::System(std::string(kListPrefix) + QualifiedName(element) + "]]");
}

// The key type is fixed to string. The "],[" closes the first argument and opens the second,
// matching the double bracket at the end of the prefix.
TypeRef StringDictionaryType(const TypeRef& value) {
  return TypeRef::System(std::string(kDictionaryPrefix) + QualifiedName(TypeRef::Str()) + "],[" +
                         QualifiedName(value) + "]]");
}

// Unlike the list and dictionary types this is a Class reference with a library of its own, so the
// writer has to announce kSystemCoreLibrary before a record that declares a member of this type.
TypeRef StringHashSetType() {
  return TypeRef::Class(std::string(kHashSetPrefix) + QualifiedName(TypeRef::Str()) + "]]",
                        std::string(kSystemCoreLibrary));
}

TypeRef GuidType() { return TypeRef::System("System.Guid"); }

// Builds the list with its spare slots included. Five items become an array of eight, with _size 5
// marking where the real items end. ReadList relies on that split to drop the rest.
ObjectPtr MakeList(const TypeRef& element, std::vector<Value> items) {
  // The count is taken before the resize, since afterwards items.size() is the capacity.
  std::size_t count = items.size();
  // Spare slots need a value of the element's kind: the writer refuses an empty value in a
  // primitive array. The sample is the first item, so an empty list must not touch front(); its
  // capacity is 0 and nothing is filled.
  Value spare = count > 0 ? DefaultOf(items.front(), element) : Value();
  items.resize(ListCapacityFor(count), spare);
  auto array = std::make_shared<Array>(element, std::move(items));
  auto list = MakeObject(ListType(element).class_name, "");
  list->Add("_items", Value::Arr(array));
  list->Add("_size", Value::Int32(static_cast<std::int32_t>(count)));
  // The version equals the count, as if each item had been added once to a new list.
  list->Add("_version", Value::Int32(static_cast<std::int32_t>(count)));
  return list;
}

// Returns the first _size items and leaves out the spare slots behind them. A result of nullopt
// means the value is not a well-formed list, while an empty vector means a valid list without
// items. The element type is not checked here.
std::optional<std::vector<Value>> ReadList(const Value& list) {
  const Object* o = WithPrefix(list, kListPrefix);
  if (!o) return std::nullopt;
  const Value* items = o->Find("_items");
  const Value* size_value = o->Find("_size");
  const std::int32_t* size = size_value ? size_value->As<std::int32_t>() : nullptr;
  if (!items || !size || *size < 0) return std::nullopt;
  // A null array is accepted only together with size 0; a positive size would promise items that
  // do not exist.
  if (items->IsNull()) {
    if (*size != 0) return std::nullopt;
    return std::vector<Value>{};
  }
  const Array* array = items->AsArray();
  // The size comes from the data, so it is checked against the array before it is used as an
  // iterator offset. It is known to be non-negative here, which makes the cast to an unsigned type
  // exact.
  if (!array || static_cast<std::size_t>(*size) > array->items.size()) return std::nullopt;
  return std::vector<Value>(array->items.begin(), array->items.begin() + *size);
}

// Stores entries in the given order and moves keys and values out of the vector. Keys should be
// distinct, because ReadStringDictionary refuses a repeated one.
ObjectPtr MakeStringDictionary(const TypeRef& value, std::vector<std::pair<std::string, Value>> entries) {
  auto dictionary = MakeObject(StringDictionaryType(value).class_name, "");
  dictionary->Add("Version", Value::Int32(static_cast<std::int32_t>(entries.size())));
  dictionary->Add("Comparer", StringComparer());
  dictionary->Add("HashSize", Value::Int32(HashSizeFor(entries.size())));
  // An empty dictionary has no KeyValuePairs member at all, which the reader takes as no entries.
  if (!entries.empty()) {
    TypeRef pair_type = TypeRef::System(std::string(kPairPrefix) + QualifiedName(TypeRef::Str()) + "],[" +
                                        QualifiedName(value) + "]]");
    auto pairs = std::make_shared<Array>(pair_type);
    pairs->items.reserve(entries.size());
    for (auto& [key, v] : entries) {
      auto pair = MakeObject(pair_type.class_name, "");
      // Marked as a value type so that the writer puts each pair directly into the array instead
      // of a reference to a separate record.
      pair->value_type = true;
      pair->Add("key", Value::Str(std::move(key)));
      // The member declares the dictionary's value type rather than one derived from the value, so
      // that all pairs share a layout and match the type named in their class.
      pair->Add("value", std::move(v), value);
      pairs->items.push_back(Value::Obj(std::move(pair)));
    }
    dictionary->Add("KeyValuePairs", Value::Arr(pairs));
  }
  return dictionary;
}

// Returns the pairs in stored order. One malformed pair refuses the whole dictionary, so a caller
// never receives part of it.
std::optional<std::vector<std::pair<std::string, Value>>> ReadStringDictionary(const Value& dictionary) {
  const Object* o = WithPrefix(dictionary, kDictionaryPrefix);
  if (!o) return std::nullopt;
  std::vector<std::pair<std::string, Value>> entries;
  const Value* pairs = o->Find("KeyValuePairs");
  if (!pairs || pairs->IsNull()) return entries;
  const Array* array = pairs->AsArray();
  if (!array) return std::nullopt;
  // The views point at the key strings inside the dictionary argument, not at the copies in
  // entries, so they stay valid while entries is filled.
  std::unordered_set<std::string_view> seen;
  entries.reserve(array->items.size());
  for (const Value& item : array->items) {
    const Object* pair = item.AsObject();
    const Value* key = pair ? pair->Find("key") : nullptr;
    const Value* value = pair ? pair->Find("value") : nullptr;
    const std::string* text = key ? key->As<std::string>() : nullptr;
    // The platform refuses a missing key or the same key twice; so do we.
    if (!text || !value || !seen.insert(*text).second) return std::nullopt;
    entries.emplace_back(*text, *value);
  }
  return entries;
}

// The shape follows the dictionary: Capacity goes through the same growth steps, so 4 elements
// give 7, and Elements is left out when there are none.
ObjectPtr MakeStringHashSet(std::vector<std::string> elements) {
  auto set = MakeObject(StringHashSetType().class_name, std::string(kSystemCoreLibrary));
  set->Add("Version", Value::Int32(static_cast<std::int32_t>(elements.size())));
  set->Add("Comparer", StringComparer());
  set->Add("Capacity", Value::Int32(HashSizeFor(elements.size())));
  if (!elements.empty()) {
    auto array = std::make_shared<Array>(TypeRef::Str());
    array->items.reserve(elements.size());
    for (auto& e : elements) array->items.push_back(Value::Str(std::move(e)));
    set->Add("Elements", Value::Arr(array));
  }
  return set;
}

// A repeated element is dropped and its first position kept, so a, b, a reads as a, b. This is
// more lenient than the dictionary reader, which refuses repeats. An element that is not a string
// still refuses the whole set.
std::optional<std::vector<std::string>> ReadStringHashSet(const Value& set) {
  const Object* o = WithPrefix(set, kHashSetPrefix);
  if (!o) return std::nullopt;
  std::vector<std::string> elements;
  const Value* items = o->Find("Elements");
  if (!items || items->IsNull()) return elements;
  const Array* array = items->AsArray();
  if (!array) return std::nullopt;
  std::unordered_set<std::string_view> seen;
  for (const Value& item : array->items) {
    const std::string* text = item.As<std::string>();
    if (!text) return std::nullopt;
    if (seen.insert(*text).second) elements.push_back(*text);
  }
  return elements;
}

// Accepts the plain hyphenated form with hexadecimal digits in either case; surrounding braces
// make the length wrong and give nullopt.
std::optional<Guid> ParseGuid(std::string_view text) {
  // The length is tested first, so the four index checks stay inside the text.
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
    return std::nullopt;
  }
  std::uint8_t bytes[16];
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    if (text[at] == '-') ++at;
    int hi = -1, lo = -1;
    auto hex = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    hi = hex(text[at]);
    lo = hex(text[at + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    at += 2;
  }
  Guid g;
  // The first three groups are read as numbers with the most significant byte first:
  // "00112233-4455-6677" gives a = 0x00112233, b = 0x4455 and c = 0x6677. The last eight bytes
  // keep their text order. Widening before the shift by 24 keeps a high top byte out of the sign
  // bit of an int.
  g.a = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
  g.b = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  g.c = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (std::size_t i = 0; i < 8; ++i) g.d[i] = bytes[8 + i];
  return g;
}

// The text is 36 characters plus the terminator, which fits the 40-byte buffer. Digits come out in
// lower case, so a GUID parsed from upper case does not format back to the same text.
std::string FormatGuid(const Guid& g) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", g.a, g.b, g.c, g.d[0],
                g.d[1], g.d[2], g.d[3], g.d[4], g.d[5], g.d[6], g.d[7]);
  return buffer;
}

// The first three parts are stored as signed integers with the same bits, so a = 0xFFFFFFFF is
// written as -1, and ReadGuid casts them back without loss.
Value GuidValue(const Guid& g) {
  auto o = MakeObject("System.Guid", "");
  o->value_type = true;
  o->Add("_a", Value::Int32(static_cast<std::int32_t>(g.a)));
  o->Add("_b", Value::Int16(static_cast<std::int16_t>(g.b)));
  o->Add("_c", Value::Int16(static_cast<std::int16_t>(g.c)));
  // The names follow the byte order, _d for d[0] up to _k for d[7]. ReadGuid has the same table,
  // and the two must agree.
  static constexpr const char* kNames[8] = {"_d", "_e", "_f", "_g", "_h", "_i", "_j", "_k"};
  for (std::size_t i = 0; i < 8; ++i) o->Add(kNames[i], Value::Byte(g.d[i]));
  return Value::Obj(o);
}

std::optional<Guid> ReadGuid(const Value& value) {
  const Object* o = value.AsObject();
  if (!o || o->class_name != "System.Guid") return std::nullopt;
  auto field = [&](std::string_view name) { return o->Find(name); };
  const Value* a = field("_a");
  const Value* b = field("_b");
  const Value* c = field("_c");
  // The pointers are tested before As is called through them. The types must match exactly; a part
  // stored in a wider integer is refused rather than converted.
  if (!a || !b || !c || !a->As<std::int32_t>() || !b->As<std::int16_t>() || !c->As<std::int16_t>()) {
    return std::nullopt;
  }
  Guid g;
  g.a = static_cast<std::uint32_t>(*a->As<std::int32_t>());
  g.b = static_cast<std::uint16_t>(*b->As<std::int16_t>());
  g.c = static_cast<std::uint16_t>(*c->As<std::int16_t>());
  static constexpr const char* kNames[8] = {"_d", "_e", "_f", "_g", "_h", "_i", "_j", "_k"};
  for (std::size_t i = 0; i < 8; ++i) {
    const Value* v = field(kNames[i]);
    if (!v || !v->As<std::uint8_t>()) return std::nullopt;
    g.d[i] = *v->As<std::uint8_t>();
  }
  return g;
}

// An enumeration is a value-type record with the single member value__, so it is written inline
// where it is used.
Value MakeEnum(std::string type_name, std::int32_t value, std::string library) {
  auto o = MakeObject(std::move(type_name), std::move(library));
  o->value_type = true;
  o->Add("value__", Value::Int32(value));
  return Value::Obj(o);
}

// Accepts any object with a value__ member and does not look at its class name, so checking the
// enumeration type is up to the caller. Each integer width is tried, and the number is returned if
// it fits 32 bits; other kinds of value give nullopt.
std::optional<std::int32_t> ReadEnum(const Value& value) {
  const Object* o = value.AsObject();
  const Value* v = o ? o->Find("value__") : nullptr;
  if (!v) return std::nullopt;
  auto fits = [](auto x) -> std::optional<std::int32_t> {
    using T = decltype(x);
    // Signed values are checked at both ends. Unsigned ones need only the upper bound, and
    // comparing them with a negative limit could convert that limit to a huge number. An int64 of
    // -5 passes as -5, while a uint32 of 4294967295 is refused.
    if constexpr (std::is_signed_v<T>) {
      if (x < INT32_MIN || x > INT32_MAX) return std::nullopt;
    } else {
      if (x > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    }
    return static_cast<std::int32_t>(x);
  };
  if (auto p = v->As<std::int32_t>()) return *p;
  if (auto p = v->As<std::uint8_t>()) return fits(*p);
  if (auto p = v->As<std::int8_t>()) return fits(*p);
  if (auto p = v->As<std::int16_t>()) return fits(*p);
  if (auto p = v->As<std::uint16_t>()) return fits(*p);
  if (auto p = v->As<std::uint32_t>()) return fits(*p);
  if (auto p = v->As<std::int64_t>()) return fits(*p);
  if (auto p = v->As<std::uint64_t>()) return fits(*p);
  return std::nullopt;
}

}  // namespace engine::nrbf
