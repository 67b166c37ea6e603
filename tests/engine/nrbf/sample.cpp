/*
 * Builds one fixed object graph covering primitives, enums, lists, arrays, dictionaries, sets,
 * nested objects and shared references, and renders such a graph as text. BuildSample makes the
 * graph; DescribeSample looks up each member by name in a root value and hands it to a small
 * formatter. A formatter answers a missing or unsuitable member with a marker in angle brackets,
 * so a bad graph shows up as differing lines. The closing checks compare object addresses, so the
 * builder has to reuse pointers where an object is shared. A member renamed in one function must
 * be renamed in the other.
 */
#include "engine/nrbf/sample.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <functional>

namespace nrbf_test {

using namespace engine::nrbf;

ReadOptions SampleOptions() {
  ReadOptions o;
  // Holds the name of each class and enum that BuildSample uses; nested types are spelled with a
  // plus, exactly as passed to MakeObject and MakeEnum.
  o.classes = {"Sample", "Card", "Tint", "Outer", "Outer+Inner", "Outer+Mode"};
  return o;
}

namespace {

ObjectPtr MakeCard(std::string name, int level, bool locked, int tint) {
  auto c = MakeObject("Card");
  c->Add("name", Value::Str(std::move(name)));
  c->Add("level", Value::Int32(level));
  c->Add("locked", Value::Bool(locked));
  c->Add("tint", MakeEnum("Tint", tint));
  // A null has no type of its own, so the declared type is given beside it. The member exists from
  // the start, which lets BuildSample overwrite it in place through Find.
  c->Add("partner", Value::Null(), TypeRef::Class("Card"));
  return c;
}

std::string Str(const Value* v) {
  // An absent member and a stored null give the same text here, while B and Num report an absent
  // member with their type marker.
  if (!v || v->IsNull()) return "<null>";
  const std::string* s = v->As<std::string>();
  return s ? *s : "<not a string>";
}

std::string B(const Value* v) {
  const bool* b = v ? v->As<bool>() : nullptr;
  return b ? (*b ? "True" : "False") : "<not a bool>";
}

template <class T>
std::string Num(const Value* v) {
  const T* x = v ? v->As<T>() : nullptr;
  // std::to_string has no overload for the 8-bit types, so they are promoted to int and print as
  // numbers: 200 and -100, not characters.
  return x ? std::to_string(*x) : "<not a number>";
}

std::string Hex(std::uint64_t bits, int width) {
  char buffer[32];
  // Pads with zeros to at least width digits, so 0x2713 with width 4 gives 2713. The 16 digits of
  // a full 64-bit value and the terminator fit the buffer.
  std::snprintf(buffer, sizeof buffer, "%0*" PRIX64, width, bits);
  return buffer;
}

std::string Date(const Value* v) {
  const DateTime* d = v ? v->As<DateTime>() : nullptr;
  if (!d) return "<not a date>";
  static const char* kKinds[] = {"Unspecified", "Utc", "Local"};
  // The kind is used as an index, so the order of kKinds must match the numeric values of
  // DateTimeKind.
  return std::to_string(d->ticks) + "/" + kKinds[static_cast<int>(d->kind)];
}

// Prints the underlying number, not an enumerator's name, so values such as -3 need no name table.
std::string EnumText(const Value& v) {
  auto e = ReadEnum(v);
  return e ? std::to_string(*e) : "<not an enum>";
}

// The partner is shown by name alone, not by a nested call, so cards that refer to each other
// cannot cause endless recursion. The third sample card gives {Cael,40,False,-3,Aria}.
std::string CardText(const Value& v) {
  const Object* c = v.AsObject();
  if (!c) return "<null>";
  const Value* partner = c->Find("partner");
  std::string partner_text = "<null>";
  if (partner && partner->AsObject()) partner_text = Str(partner->AsObject()->Find("name"));
  const Value* tint = c->Find("tint");
  return "{" + Str(c->Find("name")) + "," + Num<std::int32_t>(c->Find("level")) + "," + B(c->Find("locked")) + "," +
         (tint ? EnumText(*tint) : "<missing>") + "," + partner_text + "}";
}

// An empty list gives [] and a null one <null>, so the two stay distinct in the text. The callback
// formats one element, and a comma precedes each element but the first.
std::string Join(const Value* list, const std::function<std::string(const Value&)>& f) {
  if (!list || list->IsNull()) return "<null>";
  auto items = ReadList(*list);
  if (!items) return "<not a list>";
  std::string out = "[";
  for (std::size_t i = 0; i < items->size(); ++i) out += (i ? "," : "") + f((*items)[i]);
  return out + "]";
}

// A plain array holds its elements directly in items, so it is walked without ReadList, which Join
// uses for list objects.
std::string JoinArray(const Value* array, const std::function<std::string(const Value&)>& f) {
  if (!array || array->IsNull()) return "<null>";
  const Array* a = array->AsArray();
  if (!a) return "<not an array>";
  std::string out = "[";
  for (std::size_t i = 0; i < a->items.size(); ++i) out += (i ? "," : "") + f(a->items[i]);
  return out + "]";
}

// Entries are printed in the order ReadStringDictionary returns them, without sorting, so that
// order is part of the compared text. An entry stage1 holding 3 becomes stage1:3.
std::string Map(const Value* map, const std::function<std::string(const Value&)>& f) {
  if (!map || map->IsNull()) return "<null>";
  auto entries = ReadStringDictionary(*map);
  if (!entries) return "<not a dictionary>";
  std::string out = "{";
  for (std::size_t i = 0; i < entries->size(); ++i) {
    out += (i ? "," : "") + (*entries)[i].first + ":" + f((*entries)[i].second);
  }
  return out + "}";
}

std::string Set(const Value* set) {
  if (!set || set->IsNull()) return "<null>";
  auto elements = ReadStringHashSet(*set);
  if (!elements) return "<not a set>";
  std::string out = "{";
  for (std::size_t i = 0; i < elements->size(); ++i) out += (i ? "," : "") + (*elements)[i];
  return out + "}";
}

}  // namespace

ObjectPtr BuildSample() {
  auto s = MakeObject("Sample");
  s->Add("b", Value::Bool(true));
  // The unsigned samples each exceed the signed maximum of their width, so a sign mix-up changes
  // the text: 200 read as a signed byte would print as -56.
  s->Add("u8", Value::Byte(200));
  s->Add("i8", Value::SByte(-100));
  s->Add("ch", Value::Char(u'\u2713'));
  s->Add("i16", Value::Int16(-12345));
  s->Add("u16", Value::UInt16(54321));
  s->Add("i32", Value::Int32(-2000000000));
  s->Add("u32", Value::UInt32(4000000000u));
  s->Add("i64", Value::Int64(-9000000000000000000LL));
  s->Add("u64", Value::UInt64(18000000000000000000ULL));
  s->Add("f32", Value::Single(0.1f));
  s->Add("f64", Value::Double(-2.5e-300));
  // The decimal is kept as text, which preserves the trailing zero of 12.50.
  s->Add("dec", Value::Dec({"12.50"}));
  s->Add("span", Value::Span({123456789}));
  s->Add("dtUtc", Value::Date({637896384000000000LL, DateTimeKind::Utc}));
  s->Add("dtLocal", Value::Date({637000000000000000LL, DateTimeKind::Local}));
  s->Add("dtUnspec", Value::Date({630000000000000000LL, DateTimeKind::Unspecified}));
  // The characters beyond ASCII take two, three and four bytes in UTF-8, and the last one needs a
  // surrogate pair in UTF-16, so byte, unit and character counts all differ.
  s->Add("text", Value::Str("Kestrovane \u2014 \u00c4rger \u2713 \u65e5\u672c\u8a9e \U0001F409"));
  s->Add("empty", Value::Str(""));
  s->Add("none", Value::Null(), TypeRef::Str());
  s->Add("names", Value::Obj(MakeList(TypeRef::Str(), {Value::Str("alpha"), Value::Str("beta"), Value::Str("alpha")})));
  std::vector<Value> numbers;
  for (int n : {1, -2, 3, 40000, 5}) numbers.push_back(Value::Int32(n));
  s->Add("numbers", Value::Obj(MakeList(TypeRef::Of(PrimitiveType::Int32), numbers)));
  s->Add("flags", Value::Obj(MakeList(TypeRef::Of(PrimitiveType::Boolean),
                                      {Value::Bool(true), Value::Bool(false), Value::Bool(true)})));
  s->Add("tints", Value::Obj(MakeList(EnumType("Tint"), {MakeEnum("Tint", 5), MakeEnum("Tint", -3)})));
  // The first two cards are kept in variables because each is stored in several places: c0 as
  // cards[0], Cael's partner and the leader entry, c1 as cards[1] and shared. Fresh cards with
  // equal fields would print the same but fail the identity lines.
  auto c0 = MakeCard("Aria", 12, true, 5);
  auto c1 = MakeCard("Bren", 3, false, 0);
  auto c2 = MakeCard("Cael", 40, false, -3);
  *c2->Find("partner") = Value::Obj(c0);
  s->Add("cards", Value::Obj(MakeList(TypeRef::Class("Card"), {Value::Obj(c0), Value::Obj(c1), Value::Obj(c2)})));
  s->Add("emptyList", Value::Obj(MakeList(TypeRef::Class("Card"), {})));
  s->Add("nullList", Value::Null(), ListType(TypeRef::Str()));
  s->Add("boolMap", Value::Obj(MakeStringDictionary(TypeRef::Of(PrimitiveType::Boolean),
                                                    {{"tutorial", Value::Bool(true)}, {"sound", Value::Bool(false)}})));
  s->Add("intMap", Value::Obj(MakeStringDictionary(
                       TypeRef::Of(PrimitiveType::Int32),
                       {{"stage1", Value::Int32(3)}, {"stage2", Value::Int32(0)}, {"\u00e4rger", Value::Int32(-7)}})));
  s->Add("cardMap", Value::Obj(MakeStringDictionary(
                        TypeRef::Class("Card"),
                        {{"leader", Value::Obj(c0)}, {"spare", Value::Obj(MakeCard("Dova", 1, false, 0))}, {"none", {}}})));
  s->Add("emptyMap", Value::Obj(MakeStringDictionary(TypeRef::Of(PrimitiveType::Int32), {})));
  s->Add("set", Value::Obj(MakeStringHashSet({"Aria", "Bren", "Cael"})));
  s->Add("emptySet", Value::Obj(MakeStringHashSet({})));
  s->Add("id", GuidValue(*ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301")));
  s->Add("tint", MakeEnum("Tint", -3));
  auto inner = MakeObject("Outer+Inner");
  inner->Add("label", Value::Str("deep"));
  inner->Add("depth", Value::Int32(2));
  auto outer = MakeObject("Outer");
  outer->Add("inner", Value::Obj(inner));
  outer->Add("mode", MakeEnum("Outer+Mode", 1));
  s->Add("outer", Value::Obj(outer));
  s->Add("shared", Value::Obj(c1));
  // The declared type is object while the value is an Int32, so the member's type must come from
  // the value, not from its declaration.
  s->Add("boxed", Value::Int32(42), TypeRef::AnyObject());
  s->Add("raw", Value::Arr(std::make_shared<Array>(TypeRef::Of(PrimitiveType::Int32),
                                                   std::vector<Value>{Value::Int32(7), Value::Int32(8), Value::Int32(9)})));
  s->Add("words", Value::Arr(std::make_shared<Array>(
                      TypeRef::Str(), std::vector<Value>{Value::Str("x"), Value(), Value(), Value::Str("y")})));
  return s;
}

std::string DescribeSample(const Value& root) {
  const Object* s = root.AsObject();
  if (!s) return "<root is not an object>\n";
  std::string out;
  auto line = [&](const std::string& name, const std::string& value) { out += name + "=" + value + "\n"; };
  // Find's result is null for an absent member, which is why the lines below test it before
  // dereferencing.
  auto m = [&](const char* name) { return s->Find(name); };
  line("b", B(m("b")));
  line("u8", Num<std::uint8_t>(m("u8")));
  line("i8", Num<std::int8_t>(m("i8")));
  const char16_t* ch = m("ch") ? m("ch")->As<char16_t>() : nullptr;
  line("ch", ch ? "U+" + Hex(*ch, 4) : "<not a char>");
  line("i16", Num<std::int16_t>(m("i16")));
  line("u16", Num<std::uint16_t>(m("u16")));
  line("i32", Num<std::int32_t>(m("i32")));
  line("u32", Num<std::uint32_t>(m("u32")));
  line("i64", Num<std::int64_t>(m("i64")));
  line("u64", Num<std::uint64_t>(m("u64")));
  const float* f32 = m("f32") ? m("f32")->As<float>() : nullptr;
  // The bit pattern is printed because it is exact and independent of decimal rounding: 0.1f gives
  // 3DCCCCCD.
  line("f32", f32 ? Hex(std::bit_cast<std::uint32_t>(*f32), 8) : "<not a single>");
  const double* f64 = m("f64") ? m("f64")->As<double>() : nullptr;
  line("f64", f64 ? Hex(std::bit_cast<std::uint64_t>(*f64), 16) : "<not a double>");
  const Decimal* dec = m("dec") ? m("dec")->As<Decimal>() : nullptr;
  line("dec", dec ? dec->text : "<not a decimal>");
  const TimeSpan* span = m("span") ? m("span")->As<TimeSpan>() : nullptr;
  line("span", span ? std::to_string(span->ticks) : "<not a time span>");
  line("dtUtc", Date(m("dtUtc")));
  line("dtLocal", Date(m("dtLocal")));
  line("dtUnspec", Date(m("dtUnspec")));
  line("text", Str(m("text")));
  line("empty", Str(m("empty")));
  line("none", Str(m("none")));
  // Join passes references while Str, B and Num take pointers, so small lambdas adapt them;
  // EnumText and CardText fit as they are.
  line("names", Join(m("names"), [](const Value& v) { return Str(&v); }));
  line("numbers", Join(m("numbers"), [](const Value& v) { return Num<std::int32_t>(&v); }));
  line("flags", Join(m("flags"), [](const Value& v) { return B(&v); }));
  line("tints", Join(m("tints"), EnumText));
  line("cards", Join(m("cards"), CardText));
  line("emptyList", Join(m("emptyList"), CardText));
  line("nullList", Join(m("nullList"), [](const Value& v) { return Str(&v); }));
  line("boolMap", Map(m("boolMap"), [](const Value& v) { return B(&v); }));
  line("intMap", Map(m("intMap"), [](const Value& v) { return Num<std::int32_t>(&v); }));
  line("cardMap", Map(m("cardMap"), CardText));
  line("emptyMap", Map(m("emptyMap"), [](const Value& v) { return Num<std::int32_t>(&v); }));
  line("set", Set(m("set")));
  line("emptySet", Set(m("emptySet")));
  auto id = m("id") ? ReadGuid(*m("id")) : std::nullopt;
  line("id", id ? FormatGuid(*id) : "<not a guid>");
  line("tint", m("tint") ? EnumText(*m("tint")) : "<missing>");
  std::string outer_text = "<null>";
  // The body runs if the member exists and holds an object; the sample gives {deep,2,1}.
  if (const Object* outer = m("outer") ? m("outer")->AsObject() : nullptr) {
    const Value* inner_value = outer->Find("inner");
    const Object* inner = inner_value ? inner_value->AsObject() : nullptr;
    std::string inner_text = inner ? Str(inner->Find("label")) + "," + Num<std::int32_t>(inner->Find("depth")) : "<null>";
    outer_text = "{" + inner_text + "," + (outer->Find("mode") ? EnumText(*outer->Find("mode")) : "<missing>") + "}";
  }
  line("outer", outer_text);
  const std::int32_t* boxed = m("boxed") ? m("boxed")->As<std::int32_t>() : nullptr;
  line("boxed", boxed ? "Int32:" + std::to_string(*boxed) : "<not a boxed int>");
  line("raw", JoinArray(m("raw"), [](const Value& v) { return Num<std::int32_t>(&v); }));
  line("words", JoinArray(m("words"), [](const Value& v) { return Str(&v); }));
  auto cards = m("cards") ? ReadList(*m("cards")) : std::nullopt;
  // Guards the indexing below: with any other number of cards, the three identity lines print
  // False instead of reading out of range.
  bool have = cards && cards->size() == 3;
  // Compares addresses, not contents, and requires a real object on the left, so two nulls do not
  // count as the same.
  auto same = [](const Value* a, const Value& b) { return a && a->AsObject() && a->AsObject() == b.AsObject(); };
  line("shared is cards[1]", have && same(m("shared"), (*cards)[1]) ? "True" : "False");
  const Object* third = have ? (*cards)[2].AsObject() : nullptr;
  line("cards[2].partner is cards[0]", third && same(third->Find("partner"), (*cards)[0]) ? "True" : "False");
  // Stays false when the map or its leader entry is absent.
  bool leader = false;
  if (have && m("cardMap")) {
    if (auto entries = ReadStringDictionary(*m("cardMap"))) {
      for (const auto& [key, value] : *entries) {
        if (key == "leader") leader = same(&value, (*cards)[0]);
      }
    }
  }
  line("cardMap[leader] is cards[0]", leader ? "True" : "False");
  return out;
}

}  // namespace nrbf_test
