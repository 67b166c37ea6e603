// The saved record as the stream's object graph: one class record per record, with the declared types of its
// layout; a record referred to from several places is one object of the graph.
#include "core/player_data_codec.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "core/player_data_layouts.h"

namespace player_data_stream {

namespace {

class GraphWriter {
 public:
  // A record referred to from several places is built once; later references reuse the same stream object.
  template <class T>
  Value Shared(const std::shared_ptr<T>& record) {
    if (!record) return Value::Null();
    if (auto it = written_.find(record.get()); it != written_.end()) return Value::Obj(it->second);
    ObjectPtr obj = Build(*record);
    written_.emplace(record.get(), obj);
    return Value::Obj(obj);
  }

  template <class T>
  ObjectPtr Build(const T& record);

  template <class T>
  Value ElementValue(const std::shared_ptr<T>& r) {
    return Shared(r);
  }
  Value ElementValue(const ItemStat& s) { return Value::Obj(Build(s)); }
  Value ElementValue(int v) { return Value::Int32(v); }
  Value ElementValue(bool v) { return Value::Bool(v); }
  Value ElementValue(const std::string& s) { return Value::Str(s); }

  template <class E>
  Value ListOf(const std::vector<E>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const auto& item : items) values.push_back(ElementValue(item));
    return Value::Obj(nrbf::MakeList(Element<E>::Type(), std::move(values)));
  }
  template <class T>
  Value MapOf(const StringMap<T>& map) {
    std::vector<std::pair<std::string, Value>> entries;
    entries.reserve(map.size());
    for (const auto& [k, v] : map) entries.emplace_back(k, ElementValue(v));
    return Value::Obj(nrbf::MakeStringDictionary(Element<T>::Type(), std::move(entries)));
  }

 private:
  std::unordered_map<const void*, ObjectPtr> written_;
};

// Adds a record's members to its class record, with the layout's declared types.
class GraphMembers {
 public:
  GraphMembers(GraphWriter& w, nrbf::Object& o, const Layout& layout) : w_(w), o_(o), layout_(layout) {}
  void Int(const char* n, int v) { Add(n, Value::Int32(v)); }
  void Bool(const char* n, bool v) { Add(n, Value::Bool(v)); }
  void Float(const char* n, float v) { Add(n, Value::Single(v)); }
  void Date(const char* n, const engine::DateTime& d) { Add(n, Value::Date(ToStream(d))); }
  void Str(const char* n, const std::string& s) { Add(n, Value::Str(s)); }
  void OptStr(const char* n, const std::optional<std::string>& s) { Add(n, s ? Value::Str(*s) : Value::Null()); }
  template <class E>
  void Enum(const char* n, const EnumClass& e, E v) {
    Add(n, nrbf::MakeEnum(e.name, static_cast<int>(v)));
  }
  void Guid(const char* n, const engine::Guid& g) { Add(n, nrbf::GuidValue(ToStream(g))); }
  template <class T>
  void Ref(const char* n, const std::shared_ptr<T>& r) {
    Add(n, w_.Shared(r));
  }
  void Stat(const char* n, const ItemStat& s) { Add(n, Value::Obj(w_.Build(s))); }
  template <class E>
  void List(const char* n, const std::vector<E>& items) {
    Add(n, w_.ListOf(items));
  }
  template <class E>
  void List(const char* n, const std::optional<std::vector<E>>& items) {
    Add(n, items ? w_.ListOf(*items) : Value::Null());
  }
  template <class T>
  void Map(const char* n, const std::optional<StringMap<T>>& map) {
    Add(n, map ? w_.MapOf(*map) : Value::Null());
  }
  void Set(const char* n, const std::optional<StringSet>& set) {
    Add(n, set ? Value::Obj(nrbf::MakeStringHashSet(std::vector<std::string>(set->begin(), set->end())))
               : Value::Null());
  }
  void Int0(const char* n) { Add(n, Value::Int32(0)); }
  void False(const char* n) { Add(n, Value::Bool(false)); }
  template <class E>
  void NullList(const char* n, ElementTag<E>) {
    Add(n, Value::Null());
  }

 private:
  void Add(const char* n, Value v) { o_.Add(n, std::move(v), layout_.members[o_.members.size()].second); }
  GraphWriter& w_;
  nrbf::Object& o_;
  const Layout& layout_;
};

template <class T>
ObjectPtr GraphWriter::Build(const T& record) {
  const Layout& layout = RecordLayout<T>();
  auto o = nrbf::MakeObject(layout.class_name);
  o->members.reserve(layout.members.size());
  GraphMembers members(*this, *o, layout);
  Saved<T>::Members(members, record);
  return o;
}

}  // namespace

ObjectPtr WriteGraph(const PlayerData& record) {
  GraphWriter w;
  return w.Build(record);
}

}  // namespace player_data_stream
