// Bytes in: the records filled straight from the flat table of the stream. It takes what the object-graph path
// takes and gives the same records, for streams in the forms this build and the reference serializer write
// (records in any order, members of older builds missing or in another order, unknown plain members). Anything
// else refuses the fast path, and the caller reads the stream through the object graph, which either takes it
// or says what is wrong: a record of a class or kind other than declared, a member declared with another type, a
// reference nowhere to be found, a record that nothing reaches (so there can be no cycle), a repeated key.
#include "core/player_data_codec.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "core/player_data_layouts.h"
#include "engine/nrbf/flat.h"

namespace player_data_stream {

namespace flat = engine::nrbf::flat;

namespace {

class ByteReader {
 public:
  ByteReader(const flat::Document& doc, const nrbf::ReadOptions& options)
      : doc_(doc), options_(options), string_bytes_(doc.string_bytes) {
    records_.resize(doc.objects.size());
    reached_objects_.assign(doc.objects.size(), 0);
    reached_arrays_.assign(doc.arrays.size(), 0);
    bindings_.assign(doc.layouts.size(), Binding{});
  }

  std::shared_ptr<PlayerData> Run() {
    const flat::Entity root = doc_.Find(doc_.root_id);
    if (root.kind != flat::Kind::Object) return nullptr;
    // A record that holds none of the player record's members is no account: left to the object graph to say so.
    std::uint32_t map = 0;
    const Layout& layout = RecordLayout<PlayerData>();
    if (!Bind(doc_.objects[root.index].layout, layout, false, map)) return nullptr;
    const auto first = map_.begin() + static_cast<std::ptrdiff_t>(map);
    if (std::all_of(first, first + static_cast<std::ptrdiff_t>(layout.members.size()),
                    [](std::int32_t at) { return at < 0; })) {
      return nullptr;
    }
    auto d = std::make_shared<PlayerData>();
    if (!Fill<PlayerData>(root.index, *d)) return nullptr;
    // Everything in the stream must hang from the root, as in any file the game or the platform writes.
    if (objects_reached_ != doc_.objects.size() || arrays_reached_ != doc_.arrays.size()) return nullptr;
    return d;
  }

  // ---- the visitor: one member's value from its slot ----
  void Int(const char*, int& out) {
    if (const flat::Slot* s = Next()) out = static_cast<std::int32_t>(doc_.Bits<4>(*s));
  }
  void Bool(const char*, bool& out) {
    if (const flat::Slot* s = Next()) out = doc_.Bits<1>(*s) != 0;
  }
  void Float(const char*, float& out) {
    if (const flat::Slot* s = Next()) out = std::bit_cast<float>(static_cast<std::uint32_t>(doc_.Bits<4>(*s)));
  }
  void Date(const char*, engine::DateTime& out) {
    if (const flat::Slot* s = Next()) {
      const std::uint64_t raw = doc_.Bits<8>(*s);
      // Kind 3 is a local time in the repeated hour of a daylight-saving change: still local.
      const auto kind = static_cast<std::uint8_t>(std::min<std::uint64_t>(raw >> 62, 2));
      out = engine::DateTime(static_cast<std::int64_t>(raw & 0x3FFFFFFFFFFFFFFFull),
                             static_cast<engine::DateTimeKind>(kind));
    }
  }
  void Str(const char*, std::string& out) {
    if (const flat::Slot* s = Next(); s && s->tag != flat::Tag::Null) Text(*s, out);
  }
  void OptStr(const char*, std::optional<std::string>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) {
      out = std::nullopt;
      return;
    }
    out.emplace();
    Text(*s, *out);
  }
  template <class E>
  void Enum(const char*, const EnumClass& e, E& out) {
    const flat::Slot* s = Next();
    if (!s) return;
    std::uint32_t first = 0;
    if (s->tag != flat::Tag::Inline || !Exactly(s->value, EnumLayout(e), first)) {
      ok_ = false;
      return;
    }
    out = static_cast<E>(static_cast<std::int32_t>(doc_.Bits<4>(doc_.slots[first])));
  }
  void Guid(const char*, engine::Guid& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    std::uint32_t first = 0;
    if (s->tag != flat::Tag::Inline || !Exactly(s->value, GuidLayout(), first)) {
      ok_ = false;
      return;
    }
    nrbf::Guid g;
    g.a = static_cast<std::uint32_t>(doc_.Bits<4>(doc_.slots[first]));
    g.b = static_cast<std::uint16_t>(doc_.Bits<2>(doc_.slots[first + 1]));
    g.c = static_cast<std::uint16_t>(doc_.Bits<2>(doc_.slots[first + 2]));
    for (std::size_t i = 0; i < 8; ++i) g.d[i] = static_cast<std::uint8_t>(doc_.Bits<1>(doc_.slots[first + 3 + i]));
    out = FromStream(g);
  }
  template <class T>
  void Ref(const char*, std::shared_ptr<T>& out) {
    if (const flat::Slot* s = Next()) out = Shared<T>(*s);
  }
  void Stat(const char*, ItemStat& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    StatRecord(*s, out);
  }
  template <class E>
  void List(const char*, std::vector<E>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    ListOf(*s, out);
  }
  template <class E>
  void List(const char*, std::optional<std::vector<E>>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) {
      out = std::nullopt;
      return;
    }
    out.emplace();
    ListOf(*s, *out);
  }
  template <class T>
  void Map(const char*, std::optional<StringMap<T>>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    out.emplace();
    MapOf(*s, *out);
  }
  void Set(const char*, std::optional<StringSet>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    out.emplace();
    SetOf(*s, *out);
  }
  void Int0(const char*) { Next(); }
  void False(const char*) { Next(); }
  template <class E>
  void NullList(const char*, ElementTag<E>) {
    // Never read: nothing may hang from it.
    if (const flat::Slot* s = Next(); s && s->tag != flat::Tag::Null) ok_ = false;
  }

 private:
  // Which member of the stream's layout each described member is (-1: the stream lacks it).
  struct Binding {
    const Layout* layout = nullptr;
    std::uint32_t first = 0;  // in map_
  };

  // Where in map_ the record's members are found in this stream layout, bound by name once per layout; false
  // when the class differs or a member the record describes is declared with another type than ours. Exact:
  // the platform's own records, member for member.
  bool Bind(std::uint32_t layout_index, const Layout& ours, bool exact, std::uint32_t& map) {
    Binding& b = bindings_[layout_index];
    map = b.first;
    if (b.layout == &ours) return true;
    if (b.layout != nullptr) return false;
    const flat::Layout& theirs = doc_.layouts[layout_index];
    if (theirs.class_name != ours.class_name) return false;
    if (exact && theirs.count != ours.members.size()) return false;
    const auto first = static_cast<std::uint32_t>(map_.size());
    for (std::size_t i = 0; i < ours.members.size(); ++i) {
      const auto& [name, type] = ours.members[i];
      std::int32_t found = -1;
      for (std::uint32_t j = 0; j < theirs.count; ++j) {
        if (doc_.members[theirs.first + j].name == name) {
          found = static_cast<std::int32_t>(j);
          break;
        }
      }
      if (exact && found != static_cast<std::int32_t>(i)) return false;
      if (found >= 0 && !doc_.members[theirs.first + static_cast<std::uint32_t>(found)].type.Is(type)) return false;
      map_.push_back(found);
    }
    b.layout = &ours;
    b.first = first;
    map = first;
    return true;
  }

  // An object of exactly this platform layout, marked reached; first is its first member slot.
  bool Exactly(std::uint32_t object, const Layout& layout, std::uint32_t& first) {
    const flat::ObjectRow& row = doc_.objects[object];
    std::uint32_t map = 0;
    if (!Bind(row.layout, layout, true, map)) return false;
    Reach(object);
    first = row.first;
    return true;
  }

  // The object a reference slot points at (no inline records where the platform writes references).
  bool Referenced(const flat::Slot& s, std::uint32_t& object) {
    if (s.tag != flat::Tag::Reference) return false;
    const flat::Entity e = doc_.Find(static_cast<std::int32_t>(s.value));
    if (e.kind != flat::Kind::Object) return false;
    object = e.index;
    return true;
  }

  void Reach(std::uint32_t object) {
    if (!reached_objects_[object]) {
      reached_objects_[object] = 1;
      ++objects_reached_;
    }
  }

  const flat::Slot* Next() {
    const std::int32_t at = map_[cursor_.map + cursor_.i++];
    return at < 0 ? nullptr : &doc_.slots[cursor_.first + static_cast<std::uint32_t>(at)];
  }

  template <class T>
  bool Fill(std::uint32_t object, T& record) {
    const flat::ObjectRow& row = doc_.objects[object];
    std::uint32_t map = 0;
    if (!Bind(row.layout, RecordLayout<T>(), false, map)) return ok_ = false;
    Reach(object);
    const Cursor saved = cursor_;
    cursor_ = Cursor{map, row.first, 0};
    Saved<T>::Members(*this, record);
    cursor_ = saved;
    return ok_;
  }

  // A record reached from several places comes back as one object.
  template <class T>
  std::shared_ptr<T> Shared(const flat::Slot& s) {
    if (s.tag == flat::Tag::Null) return nullptr;
    std::uint32_t object = 0;
    if (!Referenced(s, object) || doc_.layouts[doc_.objects[object].layout].class_name != Saved<T>::kClass) {
      ok_ = false;
      return nullptr;
    }
    if (records_[object]) return std::static_pointer_cast<T>(records_[object]);
    auto record = std::make_shared<T>();
    records_[object] = record;
    Fill(object, *record);
    return record;
  }

  void StatRecord(const flat::Slot& s, ItemStat& out) {
    std::uint32_t object = 0;
    if (!Referenced(s, object)) {
      ok_ = false;
      return;
    }
    Fill(object, out);
  }

  void Text(const flat::Slot& s, std::string& out) {
    if (s.tag == flat::Tag::String) {
      out.assign(doc_.Text(s.value));
      return;
    }
    const flat::Entity e = s.tag == flat::Tag::Reference ? doc_.Find(static_cast<std::int32_t>(s.value)) : flat::Entity{};
    if (e.kind != flat::Kind::String) {
      ok_ = false;
      return;
    }
    // Each reference to a string counts against the text limit, as the object graph would copy it.
    const std::string_view text = doc_.Text(e.index);
    if (text.size() > options_.max_string_bytes - string_bytes_) {
      ok_ = false;
      return;
    }
    string_bytes_ += text.size();
    out.assign(text);
  }

  // The array a reference slot points at, of exactly this element type, marked reached.
  const flat::ArrayRow* ArrayOf(const flat::Slot& s, const TypeRef& element) {
    if (s.tag != flat::Tag::Reference) return nullptr;
    const flat::Entity e = doc_.Find(static_cast<std::int32_t>(s.value));
    if (e.kind != flat::Kind::Array || !doc_.arrays[e.index].element.Is(element)) return nullptr;
    if (!reached_arrays_[e.index]) {
      reached_arrays_[e.index] = 1;
      ++arrays_reached_;
    }
    return &doc_.arrays[e.index];
  }

  template <class T>
  void ListItem(const flat::Slot& s, std::vector<std::shared_ptr<T>>& out) {
    // An empty slot in a saved list holds no record: it is dropped, so no list of the game ever holds a null.
    if (s.tag == flat::Tag::Null) return;
    if (auto r = Shared<T>(s)) out.push_back(std::move(r));
  }
  void ListItem(const flat::Slot& s, std::vector<ItemStat>& out) {
    if (s.tag == flat::Tag::Null) return;
    StatRecord(s, out.emplace_back());
  }
  void ListItem(const flat::Slot& s, std::vector<int>& out) {
    out.push_back(static_cast<std::int32_t>(doc_.Bits<4>(s)));
  }
  void ListItem(const flat::Slot& s, std::vector<std::string>& out) {
    std::string& text = out.emplace_back();
    if (s.tag != flat::Tag::Null) Text(s, text);
  }

  template <class E>
  void ListOf(const flat::Slot& s, std::vector<E>& out) {
    std::uint32_t object = 0, first = 0;
    if (!Referenced(s, object) || !Exactly(object, ListLayout<E>(), first)) {
      ok_ = false;
      return;
    }
    const flat::Slot& items = doc_.slots[first];
    const auto size = static_cast<std::int32_t>(doc_.Bits<4>(doc_.slots[first + 1]));
    if (size < 0) {
      ok_ = false;
      return;
    }
    if (items.tag == flat::Tag::Null) {
      if (size != 0) ok_ = false;
      return;
    }
    const flat::ArrayRow* array = ArrayOf(items, Element<E>::Type());
    if (!array || static_cast<std::uint32_t>(size) > array->length) {
      ok_ = false;
      return;
    }
    out.reserve(static_cast<std::size_t>(size));
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(size) && ok_; ++i) ListItem(doc_.slots[array->first + i], out);
  }

  // The comparer record of a dictionary or hash set (a singleton the reference serializer may share).
  bool Comparer(const flat::Slot& s) {
    std::uint32_t object = 0, first = 0;
    return Referenced(s, object) && Exactly(object, ComparerLayout(), first);
  }

  bool PairValue(const flat::Slot& s, bool& out) {
    out = doc_.Bits<1>(s) != 0;
    return true;
  }
  bool PairValue(const flat::Slot& s, int& out) {
    out = static_cast<std::int32_t>(doc_.Bits<4>(s));
    return true;
  }
  template <class T>
  bool PairValue(const flat::Slot& s, std::shared_ptr<T>& out) {
    out = s.tag == flat::Tag::Null ? nullptr : Shared<T>(s);
    return out != nullptr;  // an entry without a record is left to the object graph
  }

  template <class T>
  void MapOf(const flat::Slot& s, StringMap<T>& out) {
    std::uint32_t object = 0, first = 0;
    if (!Referenced(s, object)) {
      ok_ = false;
      return;
    }
    const bool with_entries = doc_.layouts[doc_.objects[object].layout].count == 4;
    if (!Exactly(object, DictionaryLayout<T>(with_entries), first) || !Comparer(doc_.slots[first + 1])) {
      ok_ = false;
      return;
    }
    if (!with_entries || doc_.slots[first + 3].tag == flat::Tag::Null) return;
    const Layout& pair = PairLayout<T>();
    static const TypeRef pair_type = TypeRef::System(pair.class_name);
    const flat::ArrayRow* array = ArrayOf(doc_.slots[first + 3], pair_type);
    if (!array) {
      ok_ = false;
      return;
    }
    std::string key;
    for (std::uint32_t i = 0; i < array->length && ok_; ++i) {
      const flat::Slot& entry = doc_.slots[array->first + i];
      std::uint32_t at = 0;
      if (entry.tag != flat::Tag::Inline || !Exactly(entry.value, pair, at) || doc_.slots[at].tag == flat::Tag::Null) {
        ok_ = false;
        return;
      }
      Text(doc_.slots[at], key);
      T value{};
      // The platform refuses the same key twice.
      if (!ok_ || out.contains(key) || !PairValue(doc_.slots[at + 1], value)) {
        ok_ = false;
        return;
      }
      out.set(key, std::move(value));
    }
  }

  void SetOf(const flat::Slot& s, StringSet& out) {
    std::uint32_t object = 0, first = 0;
    if (!Referenced(s, object)) {
      ok_ = false;
      return;
    }
    const bool with_elements = doc_.layouts[doc_.objects[object].layout].count == 4;
    if (!Exactly(object, SetLayout(with_elements), first) || !Comparer(doc_.slots[first + 1])) {
      ok_ = false;
      return;
    }
    if (!with_elements || doc_.slots[first + 3].tag == flat::Tag::Null) return;
    const flat::ArrayRow* array = ArrayOf(doc_.slots[first + 3], TypeRef::Str());
    if (!array) {
      ok_ = false;
      return;
    }
    std::string text;
    for (std::uint32_t i = 0; i < array->length && ok_; ++i) {
      const flat::Slot& element = doc_.slots[array->first + i];
      if (element.tag == flat::Tag::Null) {
        ok_ = false;
        return;
      }
      Text(element, text);
      out.insert(text);
    }
  }

  struct Cursor {
    std::uint32_t map = 0;  // in map_
    std::uint32_t first = 0;
    std::uint32_t i = 0;
  };

  const flat::Document& doc_;
  const nrbf::ReadOptions& options_;
  std::size_t string_bytes_ = 0;
  bool ok_ = true;
  Cursor cursor_;
  std::vector<std::shared_ptr<void>> records_;  // by object: the record made of it
  std::vector<std::uint8_t> reached_objects_;
  std::vector<std::uint8_t> reached_arrays_;
  std::size_t objects_reached_ = 0;
  std::size_t arrays_reached_ = 0;
  std::vector<Binding> bindings_;  // by stream layout
  std::vector<std::int32_t> map_;
};

}  // namespace

std::shared_ptr<PlayerData> ReadBytes(std::span<const std::uint8_t> bytes, const nrbf::ReadOptions& options) {
  flat::Document doc;
  if (!doc.Parse(bytes, options)) return nullptr;
  return ByteReader(doc, options).Run();
}

}  // namespace player_data_stream
