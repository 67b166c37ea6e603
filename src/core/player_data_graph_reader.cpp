// The saved record from the stream's object graph, member by member by name: a member an older save lacks keeps
// its default, a member of the wrong kind is an error that says where.
#include "core/player_data_codec.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/player_data_layouts.h"

namespace player_data_stream {

namespace {

class GraphReader {
 public:
  std::string error;

  bool Fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }

  // The class record a value holds, checked against the expected class; null for a null value (and for a wrong
  // kind, with the error set).
  const nrbf::Object* Record(const Value& v, const char* className, const std::string& where) {
    if (v.IsNull()) return nullptr;
    const nrbf::Object* o = v.AsObject();
    if (!o || o->class_name != className) {
      Fail(where + " is not a " + className + " record");
      return nullptr;
    }
    return o;
  }

  // A record reached from several places comes back as one object.
  template <class T>
  std::shared_ptr<T> Shared(const Value& v) {
    const nrbf::Object* o = Record(v, Saved<T>::kClass, Saved<T>::kClass);
    if (!o) return nullptr;
    if (auto it = read_.find(o); it != read_.end()) return std::static_pointer_cast<T>(it->second);
    auto record = std::make_shared<T>();
    read_.emplace(o, record);
    Fill(*o, *record);
    return record;
  }

  template <class T>
  void Fill(const nrbf::Object& o, T& record);

  ItemStat StatRecord(const Value& v) {
    ItemStat s;
    if (const nrbf::Object* o = Record(v, kItemStat, "an item stat")) Fill(*o, s);
    return s;
  }

  static std::string WrongType(const nrbf::Object& o, const char* name, const char* expected) {
    return "member " + std::string(name) + " of " + o.class_name + " is not " + expected;
  }

  // The items of a list member; nullopt for a null or absent member (and for a wrong kind, with the error set).
  std::optional<std::vector<Value>> ListItems(const nrbf::Object& o, const char* name) {
    const Value* v = o.Find(name);
    if (!v || v->IsNull()) return std::nullopt;
    auto items = nrbf::ReadList(*v);
    if (!items) Fail(WrongType(o, name, "a list"));
    return items;
  }

  // One list item into out: false (with the error set) when it is of the wrong kind. Empty slots of a list of
  // records hold no record and are dropped, so no list of the game ever holds a null.
  template <class T>
  bool Item(const nrbf::Object& o, const char* name, const Value& v, std::vector<std::shared_ptr<T>>& out) {
    if (v.IsNull()) return true;
    if (!Record(v, Saved<T>::kClass, std::string(o.class_name) + "." + name)) return false;
    out.push_back(Shared<T>(v));
    return true;
  }
  bool Item(const nrbf::Object&, const char*, const Value& v, std::vector<ItemStat>& out) {
    if (!v.IsNull()) out.push_back(StatRecord(v));
    return true;
  }
  bool Item(const nrbf::Object& o, const char* name, const Value& v, std::vector<int>& out) {
    const auto* i = v.As<std::int32_t>();
    if (!i) return Fail(WrongType(o, name, "a list of ints"));
    out.push_back(*i);
    return true;
  }
  bool Item(const nrbf::Object& o, const char* name, const Value& v, std::vector<std::string>& out) {
    if (v.IsNull()) {
      out.emplace_back();
    } else if (const auto* s = v.As<std::string>()) {
      out.push_back(*s);
    } else {
      return Fail(WrongType(o, name, "a list of strings"));
    }
    return true;
  }

  template <class E>
  std::optional<std::vector<E>> List(const nrbf::Object& o, const char* name) {
    auto items = ListItems(o, name);
    if (!items) return std::nullopt;
    std::vector<E> out;
    out.reserve(items->size());
    for (const Value& v : *items) {
      if (!Item(o, name, v, out)) return std::nullopt;
    }
    return out;
  }

  // Dictionary values: plain ones must be of the declared kind; a null record is no entry.
  bool Entry(const nrbf::Object& o, const char* name, const std::string& k, const Value& v, StringMap<bool>& out) {
    const bool* b = v.As<bool>();
    if (!b) return Fail(WrongType(o, name, "a dictionary of plain values"));
    out.set(k, *b);
    return true;
  }
  bool Entry(const nrbf::Object& o, const char* name, const std::string& k, const Value& v, StringMap<int>& out) {
    const std::int32_t* i = v.As<std::int32_t>();
    if (!i) return Fail(WrongType(o, name, "a dictionary of plain values"));
    out.set(k, *i);
    return true;
  }
  template <class T>
  bool Entry(const nrbf::Object&, const char*, const std::string& k, const Value& v,
             StringMap<std::shared_ptr<T>>& out) {
    if (auto record = Shared<T>(v)) out.set(k, std::move(record));
    return true;
  }

 private:
  std::unordered_map<const void*, std::shared_ptr<void>> read_;
};

// Reads a record's members from its class record by name: a member an older save lacks keeps its default.
class GraphMembersIn {
 public:
  GraphMembersIn(GraphReader& r, const nrbf::Object& o) : r_(r), o_(o) {}

  void Int(const char* n, int& out) { Plain<std::int32_t>(n, out, "an int"); }
  void Bool(const char* n, bool& out) { Plain<bool>(n, out, "a bool"); }
  void Float(const char* n, float& out) { Plain<float>(n, out, "a float"); }
  void Date(const char* n, engine::DateTime& out) {
    const Value* v = o_.Find(n);
    if (!v) return;
    if (const auto* d = v->As<nrbf::DateTime>()) {
      out = FromStream(*d);
    } else {
      r_.Fail(GraphReader::WrongType(o_, n, "a date-time"));
    }
  }
  void OptStr(const char* n, std::optional<std::string>& out) {
    const Value* v = o_.Find(n);
    if (!v || v->IsNull()) {
      out = std::nullopt;
    } else if (const auto* s = v->As<std::string>()) {
      out = *s;
    } else {
      out = std::nullopt;
      r_.Fail(GraphReader::WrongType(o_, n, "a string"));
    }
  }
  void Str(const char* n, std::string& out) {
    std::optional<std::string> s;
    OptStr(n, s);
    if (s) out = std::move(*s);
  }
  template <class E>
  void Enum(const char* n, const EnumClass&, E& out) {
    const Value* v = o_.Find(n);
    if (!v) return;
    if (const auto* i = v->As<std::int32_t>()) {
      out = static_cast<E>(*i);
    } else if (auto e = nrbf::ReadEnum(*v)) {
      out = static_cast<E>(*e);
    } else {
      r_.Fail(GraphReader::WrongType(o_, n, "an enumeration value"));
    }
  }
  void Guid(const char* n, engine::Guid& out) {
    const Value* v = o_.Find(n);
    if (!v || v->IsNull()) return;
    if (auto g = nrbf::ReadGuid(*v)) {
      out = FromStream(*g);
    } else {
      r_.Fail(GraphReader::WrongType(o_, n, "a GUID"));
    }
  }
  template <class T>
  void Ref(const char* n, std::shared_ptr<T>& out) {
    if (const Value* v = o_.Find(n)) out = r_.Shared<T>(*v);
  }
  void Stat(const char* n, ItemStat& out) {
    if (const Value* v = o_.Find(n); v && !v->IsNull()) out = r_.StatRecord(*v);
  }
  template <class E>
  void List(const char* n, std::vector<E>& out) {
    if (auto items = r_.List<E>(o_, n)) out = std::move(*items);
  }
  template <class E>
  void List(const char* n, std::optional<std::vector<E>>& out) {
    out = r_.List<E>(o_, n);
  }
  template <class T>
  void Map(const char* n, std::optional<StringMap<T>>& out) {
    const Value* v = o_.Find(n);
    if (!v || v->IsNull()) return;
    auto entries = nrbf::ReadStringDictionary(*v);
    if (!entries) {
      r_.Fail(GraphReader::WrongType(o_, n, "a dictionary"));
      return;
    }
    StringMap<T> map;
    for (auto& [k, value] : *entries) {
      if (!r_.Entry(o_, n, k, value, map)) return;
    }
    out = std::move(map);
  }
  void Set(const char* n, std::optional<StringSet>& out) {
    const Value* v = o_.Find(n);
    if (!v || v->IsNull()) return;
    auto names = nrbf::ReadStringHashSet(*v);
    if (!names) {
      r_.Fail(GraphReader::WrongType(o_, n, "a set of strings"));
      return;
    }
    StringSet set;
    for (const auto& name : *names) set.insert(name);
    out = std::move(set);
  }
  void Int0(const char*) {}
  void False(const char*) {}
  template <class E>
  void NullList(const char*, ElementTag<E>) {}

 private:
  template <class W, class T>
  void Plain(const char* n, T& out, const char* expected) {
    const Value* v = o_.Find(n);
    if (!v) return;  // an older save without this member keeps the default
    if (const auto* x = v->As<W>()) {
      out = *x;
    } else {
      r_.Fail(GraphReader::WrongType(o_, n, expected));
    }
  }
  GraphReader& r_;
  const nrbf::Object& o_;
};

template <class T>
void GraphReader::Fill(const nrbf::Object& o, T& record) {
  GraphMembersIn members(*this, o);
  Saved<T>::Members(members, record);
}

}  // namespace

std::shared_ptr<PlayerData> ReadGraph(const Value& root, std::string& error) {
  const nrbf::Object* o = root.AsObject();
  if (!o || o->class_name != PlayerData::kStreamClass) {
    error = o ? "the file holds a " + o->class_name + " record, not a player record"
              : "the file's root is not a player record";
    return nullptr;
  }
  // A record that holds none of the player record's members (a foreign or an emptied one) is no account;
  // one that lacks only some (an older save) reads with defaults.
  static const std::unordered_set<std::string> kMemberNames = [] {
    std::unordered_set<std::string> names;
    for (const auto& [name, type] : RecordLayout<PlayerData>().members) names.insert(name);
    return names;
  }();
  if (std::none_of(o->members.begin(), o->members.end(),
                   [](const nrbf::Member& m) { return kMemberNames.contains(m.name); })) {
    error = "the player record holds none of its members";
    return nullptr;
  }
  GraphReader r;
  auto d = std::make_shared<PlayerData>();
  r.Fill(*o, *d);
  if (!r.error.empty()) {
    error = r.error;
    return nullptr;
  }
  return d;
}

}  // namespace player_data_stream
