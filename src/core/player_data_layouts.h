#pragma once
// The declared types and class-record layouts of the saved records, made from their member lists once per shape.
#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/player_data_members.h"

namespace player_data_stream {

// Declared types of list elements and dictionary values (made once: the walks ask for them per list).
template <class E>
struct Element;
template <class T>
struct Element<std::shared_ptr<T>> {
  static const TypeRef& Type() {
    static const TypeRef type = ClassType(Saved<T>::kClass);
    return type;
  }
};
template <>
struct Element<ItemStat> {
  static const TypeRef& Type() {
    static const TypeRef type = ClassType(kItemStat);
    return type;
  }
};
template <>
struct Element<int> {
  static const TypeRef& Type() {
    static const TypeRef type = IntType();
    return type;
  }
};
template <>
struct Element<bool> {
  static const TypeRef& Type() {
    static const TypeRef type = BoolType();
    return type;
  }
};
template <>
struct Element<std::string> {
  static const TypeRef& Type() {
    static const TypeRef type = TypeRef::Str();
    return type;
  }
};

// ---------------------------------------------------------------------------------------------------------------
// Layouts: a class record's name, library and members with their declared types, made once per shape. Each has a
// small number of its own, so a writer can remember per stream which record carried it.

struct Layout {
  std::string class_name;
  std::string library;  // empty: the system library
  std::vector<std::pair<std::string, TypeRef>> members;
  int index = 0;
  // The text a reader copies into every object of this layout (the names of the class, its library, its members
  // and their declared types), and the declared types' library names, which it counts once per layout written.
  std::size_t object_text = 0;
  std::size_t type_libraries = 0;

  Layout(std::string name, std::string lib)
      : class_name(std::move(name)), library(std::move(lib)), object_text(class_name.size() + library.size()) {
    static std::atomic<int> count{0};
    index = count++;
  }
  void Add(std::string name, TypeRef type) {
    object_text += name.size() + type.class_name.size() + type.library.size();
    type_libraries += type.library.size();
    members.emplace_back(std::move(name), std::move(type));
  }
};

// The declared type of an array member, as the stream names it.
inline TypeRef ArrayType(const TypeRef& element) {
  switch (element.kind) {
    case TypeRef::Kind::String: return TypeRef::StringArray();
    case TypeRef::Kind::Primitive: return TypeRef::PrimitiveArray(element.primitive);
    case TypeRef::Kind::SystemClass: return TypeRef::System(element.class_name + "[]");
    case TypeRef::Kind::Class: return TypeRef::Class(element.class_name + "[]", element.library);
    default: return TypeRef::ObjectArray();
  }
}

// Collects a record's members from its description.
class LayoutVisitor {
 public:
  explicit LayoutVisitor(Layout& layout) : layout_(layout) {}
  void Int(const char* n, const int&) { layout_.Add(n, IntType()); }
  void Bool(const char* n, const bool&) { layout_.Add(n, BoolType()); }
  void Float(const char* n, const float&) { layout_.Add(n, TypeRef::Of(PrimitiveType::Single)); }
  void Date(const char* n, const engine::DateTime&) { layout_.Add(n, TypeRef::Of(PrimitiveType::DateTime)); }
  void Str(const char* n, const std::string&) { layout_.Add(n, TypeRef::Str()); }
  void OptStr(const char* n, const std::optional<std::string>&) { layout_.Add(n, TypeRef::Str()); }
  template <class E>
  void Enum(const char* n, const EnumClass& e, const E&) {
    layout_.Add(n, nrbf::EnumType(e.name));
  }
  void Guid(const char* n, const engine::Guid&) { layout_.Add(n, nrbf::GuidType()); }
  template <class T>
  void Ref(const char* n, const std::shared_ptr<T>&) {
    layout_.Add(n, ClassType(Saved<T>::kClass));
  }
  void Stat(const char* n, const ItemStat&) { layout_.Add(n, ClassType(kItemStat)); }
  template <class E>
  void List(const char* n, const std::vector<E>&) {
    layout_.Add(n, nrbf::ListType(Element<E>::Type()));
  }
  template <class E>
  void List(const char* n, const std::optional<std::vector<E>>&) {
    layout_.Add(n, nrbf::ListType(Element<E>::Type()));
  }
  template <class T>
  void Map(const char* n, const std::optional<StringMap<T>>&) {
    layout_.Add(n, nrbf::StringDictionaryType(Element<T>::Type()));
  }
  void Set(const char* n, const std::optional<StringSet>&) { layout_.Add(n, nrbf::StringHashSetType()); }
  void Int0(const char* n) { layout_.Add(n, IntType()); }
  void False(const char* n) { layout_.Add(n, BoolType()); }
  template <class E>
  void NullList(const char* n, ElementTag<E>) {
    layout_.Add(n, nrbf::ListType(Element<E>::Type()));
  }

 private:
  Layout& layout_;
};

template <class T>
const Layout& RecordLayout() {
  static const Layout layout = [] {
    Layout l(Saved<T>::kClass, std::string(nrbf::kGameLibrary));
    LayoutVisitor v(l);
    const T record{};
    Saved<T>::Members(v, record);
    return l;
  }();
  return layout;
}

template <class E>
const Layout& ListLayout() {
  static const Layout layout = [] {
    const TypeRef& element = Element<E>::Type();
    Layout l(nrbf::ListType(element).class_name, "");
    l.Add("_items", ArrayType(element));
    l.Add("_size", IntType());
    l.Add("_version", IntType());
    return l;
  }();
  return layout;
}

inline const Layout& ComparerLayout() {
  static const Layout layout = [] {
    const TypeRef comparer = nrbf::MakeStringDictionary(BoolType(), {})->members[1].type;
    return Layout(comparer.class_name, "");
  }();
  return layout;
}

inline std::string PairClassName(const TypeRef& value) {
  const std::string dictionary = nrbf::StringDictionaryType(value).class_name;
  constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
  return "System.Collections.Generic.KeyValuePair`2" + dictionary.substr(kDictionary.size());
}

template <class T>
const Layout& DictionaryLayout(bool with_entries) {
  auto make = [](bool entries) {
    Layout l(nrbf::StringDictionaryType(Element<T>::Type()).class_name, "");
    l.Add("Version", IntType());
    l.Add("Comparer", TypeRef::System(ComparerLayout().class_name));
    l.Add("HashSize", IntType());
    if (entries) l.Add("KeyValuePairs", TypeRef::System(PairClassName(Element<T>::Type()) + "[]"));
    return l;
  };
  static const Layout empty = make(false), filled = make(true);
  return with_entries ? filled : empty;
}

template <class T>
const Layout& PairLayout() {
  static const Layout layout = [] {
    Layout l(PairClassName(Element<T>::Type()), "");
    l.Add("key", TypeRef::Str());
    l.Add("value", Element<T>::Type());
    return l;
  }();
  return layout;
}

inline const Layout& SetLayout(bool with_elements) {
  auto make = [](bool elements) {
    Layout l(nrbf::StringHashSetType().class_name, std::string(nrbf::kSystemCoreLibrary));
    l.Add("Version", IntType());
    l.Add("Comparer", TypeRef::System(ComparerLayout().class_name));
    l.Add("Capacity", IntType());
    if (elements) l.Add("Elements", TypeRef::StringArray());
    return l;
  };
  static const Layout empty = make(false), filled = make(true);
  return with_elements ? filled : empty;
}

inline const Layout& GuidLayout() {
  static const Layout layout = [] {
    Layout l("System.Guid", "");
    const Value sample = nrbf::GuidValue({});
    for (const nrbf::Member& m : sample.AsObject()->members) l.Add(m.name, m.type);
    return l;
  }();
  return layout;
}

inline const Layout& EnumLayout(const EnumClass& e) {
  auto make = [](const EnumClass& c) {
    Layout l(c.name, std::string(nrbf::kGameLibrary));
    l.Add("value__", IntType());
    return l;
  };
  static const Layout stat = make(kStatEnum), set = make(kItemSetEnum), currency = make(kCurrencyEnum),
                      status = make(kAccountStatusEnum);
  return &e == &kStatEnum ? stat : &e == &kItemSetEnum ? set : &e == &kCurrencyEnum ? currency : status;
}

}  // namespace player_data_stream
