// Bytes out: straight from the records into one buffer, record for record what nrbf::Write makes of the object
// graph (ids in the same order, records met by reference written after the one that met them, a layout written
// in full once and referred to after, strings written once and referred to after). On the way the writer tallies
// what a reader will count against its limits, so that a save can be checked without reading its bytes back.
#include "core/player_data_codec.h"

#include <array>
#include <bit>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/player_data_layouts.h"
#include "engine/nrbf/wire.h"

namespace player_data_stream {

namespace {

using nrbf::wire::Record;

// The most a record of type T can count in a reader's depth (objects and arrays each one more than the highest
// they refer to; strings and plain values none), from the member lists alone: every list, map and reference
// taken as filled. The saved types refer only downwards (a hero to its items, an item to its stats), so this is
// finite and no stream of them has a cycle.
template <class T>
std::size_t HeightOf();

template <class E>
std::size_t ElementHeight() {
  if constexpr (std::is_same_v<E, ItemStat>) {
    return HeightOf<ItemStat>();
  } else if constexpr (requires { typename E::element_type; }) {
    return HeightOf<typename E::element_type>();
  } else {
    return 0;  // ints, bools and strings
  }
}

class HeightVisitor {
 public:
  std::size_t highest = 0;  // of the members

  template <class... A>
  void Int(A&&...) {}
  template <class... A>
  void Bool(A&&...) {}
  template <class... A>
  void Float(A&&...) {}
  template <class... A>
  void Date(A&&...) {}
  template <class... A>
  void Str(A&&...) {}
  template <class... A>
  void OptStr(A&&...) {}
  template <class... A>
  void Int0(A&&...) {}
  template <class... A>
  void False(A&&...) {}
  template <class... A>
  void NullList(A&&...) {}
  template <class... A>
  void Enum(A&&...) {
    Reach(1);  // an inline record of one plain value
  }
  template <class... A>
  void Guid(A&&...) {
    Reach(1);
  }
  template <class T>
  void Ref(const char*, const std::shared_ptr<T>&) {
    Reach(HeightOf<T>());
  }
  void Stat(const char*, const ItemStat&) { Reach(HeightOf<ItemStat>()); }
  // A list, its array, then the elements.
  template <class E>
  void List(const char*, const std::vector<E>&) {
    Reach(2 + ElementHeight<E>());
  }
  template <class E>
  void List(const char*, const std::optional<std::vector<E>>&) {
    Reach(2 + ElementHeight<E>());
  }
  // A dictionary over its comparer (1) and its array of pairs, each pair over its value.
  template <class T>
  void Map(const char*, const std::optional<StringMap<T>>&) {
    Reach(1 + std::max<std::size_t>(1, 2 + ElementHeight<T>()));
  }
  // A hash set over its comparer and its array of strings.
  void Set(const char*, const std::optional<StringSet>&) { Reach(2); }

 private:
  void Reach(std::size_t h) { highest = std::max(highest, h); }
};

template <class T>
std::size_t HeightOf() {
  static const std::size_t height = [] {
    HeightVisitor v;
    const T record{};
    Saved<T>::Members(v, record);
    return 1 + v.highest;
  }();
  return height;
}

class ByteWriter {
 public:
  using WriteFn = void (*)(ByteWriter&, const void*, std::int32_t);
  struct Pending {
    WriteFn write;
    const void* what;
    std::int32_t id;
  };
  // The writer's tables, kept from one save to the next so that they keep their room.
  struct Tables {
    std::vector<Pending> queue;
    std::unordered_map<std::string_view, std::int32_t> strings;
    std::unordered_map<const void*, std::int32_t> shared;
  };

  ByteWriter(std::vector<std::uint8_t>& out, Tables& tables)
      : out_(out), queue_(tables.queue), strings_(tables.strings), shared_(tables.shared) {
    layout_ids_.fill(0);
    queue_.clear();
    strings_.clear();
    shared_.clear();
  }

  bool Run(const PlayerData& d, std::string& error, PlayerDataFigures& figures) {
    U8(static_cast<std::uint8_t>(Record::SerializedStreamHeader));  // not a record: the reader counts none
    I32(1);   // root id: the first id handed out
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    const std::int32_t root = NextId();
    WriteRecord<PlayerData>(*this, &d, root);
    while (head_ < queue_.size()) {
      const Pending next = queue_[head_++];
      next.write(*this, next.what, next.id);
    }
    Tag(Record::MessageEnd);
    out_.Finish();
    figures = figures_;
    figures.depth = HeightOf<PlayerData>();
    if (!error_.empty()) {
      error = error_;
      return false;
    }
    return true;
  }

  // ---- the visitor: one member's value ----
  void Int(const char*, int v) { I32(v); }
  void Bool(const char*, bool v) { U8(v ? 1 : 0); }
  void Float(const char*, float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void Date(const char*, const engine::DateTime& d) {
    U64((static_cast<std::uint64_t>(d.Ticks()) & 0x3FFFFFFFFFFFFFFFull) |
        (static_cast<std::uint64_t>(static_cast<std::uint8_t>(d.Kind())) << 62));
  }
  void Str(const char*, const std::string& s) { String(s); }
  void OptStr(const char*, const std::optional<std::string>& s) {
    if (s) {
      String(*s);
    } else {
      Null();
    }
  }
  template <class E>
  void Enum(const char*, const EnumClass& e, E v) {
    Header(EnumLayout(e), -NextId());
    I32(static_cast<std::int32_t>(v));
  }
  void Guid(const char*, const engine::Guid& g) {
    const nrbf::Guid f = ToStream(g);
    Header(GuidLayout(), -NextId());
    U32(f.a);
    U16(f.b);
    U16(f.c);
    Put(f.d.data(), f.d.size());
  }
  template <class T>
  void Ref(const char*, const std::shared_ptr<T>& r) {
    SharedRef(r);
  }
  void Stat(const char*, const ItemStat& s) { Later(&WriteRecord<ItemStat>, &s); }
  template <class E>
  void List(const char*, const std::vector<E>& items) {
    Later(&WriteList<E>, &items);
  }
  template <class E>
  void List(const char*, const std::optional<std::vector<E>>& items) {
    if (items) {
      Later(&WriteList<E>, &*items);
    } else {
      Null();
    }
  }
  template <class T>
  void Map(const char*, const std::optional<StringMap<T>>& map) {
    if (map) {
      Later(&WriteMap<T>, &*map);
    } else {
      Null();
    }
  }
  void Set(const char*, const std::optional<StringSet>& set) {
    if (set) {
      Later(&WriteSet, &*set);
    } else {
      Null();
    }
  }
  void Int0(const char*) { I32(0); }
  void False(const char*) { U8(0); }
  template <class E>
  void NullList(const char*, ElementTag<E>) {
    Null();
  }

 private:
  // ---- raw output (inlined, as in wire::Output, so that every value is written in place)
  [[gnu::always_inline]] void Put(const void* p, std::size_t n) { out_.Put(p, n); }
  [[gnu::always_inline]] void U8(std::uint8_t v) { out_.U8(v); }
  [[gnu::always_inline]] void U16(std::uint16_t v) { out_.U16(v); }
  [[gnu::always_inline]] void U32(std::uint32_t v) { out_.U32(v); }
  [[gnu::always_inline]] void U64(std::uint64_t v) { out_.U64(v); }
  [[gnu::always_inline]] void I32(std::int32_t v) { out_.I32(v); }
  // A record's tag: every one after the stream's header counts as a record.
  [[gnu::always_inline]] void Tag(Record r) {
    ++figures_.records;
    U8(static_cast<std::uint8_t>(r));
  }
  void Text(std::string_view s) {
    if (!nrbf::wire::PutText(out_, s) && error_.empty()) error_ = "string too long";
  }
  void Null() { Tag(Record::ObjectNull); }
  void Reference(std::int32_t id) {
    Tag(Record::MemberReference);
    I32(id);
  }

  std::int32_t NextId() { return ++last_id_; }

  // A record met by reference: its id now, its bytes after the record being written.
  void Later(WriteFn write, const void* what) {
    const std::int32_t id = NextId();
    queue_.push_back(Pending{write, what, id});
    Reference(id);
  }
  // A shared record: written once, every later meeting refers to it.
  template <class T>
  void SharedRef(const std::shared_ptr<T>& r) {
    if (!r) {
      Null();
      return;
    }
    auto [it, added] = shared_.try_emplace(r.get(), 0);
    if (added) {
      it->second = NextId();
      queue_.push_back(Pending{&WriteRecord<T>, r.get(), it->second});
    }
    Reference(it->second);
  }
  void String(std::string_view s) {
    figures_.text_bytes += s.size();  // a reader copies a string for its record and for every reference to it
    auto [it, added] = strings_.try_emplace(s, 0);
    if (!added) {
      Reference(it->second);
      return;
    }
    it->second = NextId();
    Tag(Record::BinaryObjectString);
    I32(it->second);
    Text(s);
  }

  std::int32_t LibraryId(std::string_view name) {
    for (const auto& [known, id] : libraries_) {
      if (known == name) return id;
    }
    const std::int32_t id = NextId();
    libraries_.emplace_back(std::string(name), id);
    Tag(Record::BinaryLibrary);
    I32(id);
    Text(name);
    return id;
  }

  void TypeInfo(const TypeRef& t) {
    nrbf::wire::PutTypeInfo(out_, t, [this](const std::string& library) { return LibraryId(library); });
  }

  // A class record's opening: the layout in full the first time, after that a reference to the first record.
  void Header(const Layout& layout, std::int32_t id) {
    figures_.text_bytes += layout.object_text;
    std::int32_t& known = layout_ids_.at(static_cast<std::size_t>(layout.index));
    if (known != 0) {
      Tag(Record::ClassWithId);
      I32(id);
      I32(known);
      return;
    }
    known = id;
    figures_.text_bytes += layout.type_libraries;
    // Libraries are announced before the record that names them.
    const bool system = layout.library.empty();
    if (!system) LibraryId(layout.library);
    for (const auto& [name, type] : layout.members) {
      if (type.kind == TypeRef::Kind::Class) LibraryId(type.library);
    }
    Tag(system ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
    I32(id);
    Text(layout.class_name);
    I32(static_cast<std::int32_t>(layout.members.size()));
    for (const auto& [name, type] : layout.members) Text(name);
    for (const auto& [name, type] : layout.members) U8(static_cast<std::uint8_t>(type.kind));
    for (const auto& [name, type] : layout.members) TypeInfo(type);
    if (!system) I32(LibraryId(layout.library));
  }

  // A run of empty slots in an array.
  void NullRun(std::size_t n) {
    // As wire::PutNullRun writes it: one record for a run of up to 2^31 - 1.
    if (n > 0) figures_.records += 1 + (n - 1) / 0x7fffffffu;
    nrbf::wire::PutNullRun(out_, n);
  }

  // ---- records met by reference ----

  template <class T>
  static void WriteRecord(ByteWriter& w, const void* what, std::int32_t id) {
    w.Header(RecordLayout<T>(), id);
    Saved<T>::Members(w, *static_cast<const T*>(what));
  }

  template <class E>
  static void WriteList(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& items = *static_cast<const std::vector<E>*>(what);
    w.Header(ListLayout<E>(), id);
    w.Later(&WriteListItems<E>, what);
    w.I32(static_cast<std::int32_t>(items.size()));  // _size
    w.I32(static_cast<std::int32_t>(items.size()));  // _version
  }

  // One element of an array of references.
  template <class T>
  static bool Empty(const std::shared_ptr<T>& r) {
    return !r;
  }
  template <class E>
  static bool Empty(const E&) {
    return false;
  }
  template <class T>
  void ArrayElement(const std::shared_ptr<T>& r) {
    SharedRef(r);
  }
  void ArrayElement(const ItemStat& s) { Later(&WriteRecord<ItemStat>, &s); }
  void ArrayElement(const std::string& s) { String(s); }

  // The list's array at its capacity, the spare room empty (zero for ints), as the platform keeps it.
  template <class E>
  static void WriteListItems(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& items = *static_cast<const std::vector<E>*>(what);
    const std::size_t capacity = nrbf::ListCapacityFor(items.size());
    const TypeRef& element = Element<E>::Type();
    w.figures_.array_elements += capacity;
    if constexpr (std::is_same_v<E, int>) {
      w.Tag(Record::ArraySinglePrimitive);
      w.I32(id);
      w.I32(static_cast<std::int32_t>(capacity));
      w.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
      for (int v : items) w.I32(v);
      for (std::size_t i = items.size(); i < capacity; ++i) w.I32(0);
      return;
    } else {
      if constexpr (std::is_same_v<E, std::string>) {
        w.Tag(Record::ArraySingleString);
        w.I32(id);
        w.I32(static_cast<std::int32_t>(capacity));
      } else {
        w.LibraryId(element.library);
        w.Tag(Record::BinaryArray);
        w.I32(id);
        w.U8(static_cast<std::uint8_t>(nrbf::wire::ArrayShape::Single));
        w.I32(1);  // rank
        w.I32(static_cast<std::int32_t>(capacity));
        w.U8(static_cast<std::uint8_t>(element.kind));
        w.TypeInfo(element);
        w.figures_.text_bytes += element.library.size();
      }
      std::size_t nulls = 0;
      for (const E& item : items) {
        if (Empty(item)) {
          ++nulls;
          continue;
        }
        w.NullRun(nulls);
        nulls = 0;
        w.ArrayElement(item);
      }
      w.NullRun(nulls + capacity - items.size());
    }
  }

  // Dictionary<string, T>: entries in the map's order, the comparer as a record of its own.
  template <class T>
  static void WriteMap(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& map = *static_cast<const StringMap<T>*>(what);
    w.Header(DictionaryLayout<T>(!map.empty()), id);
    w.I32(static_cast<std::int32_t>(map.size()));  // Version
    w.Later(&WriteComparer, nullptr);
    w.I32(nrbf::HashSizeFor(map.size()));
    if (!map.empty()) w.Later(&WritePairs<T>, what);
  }

  static void WriteComparer(ByteWriter& w, const void*, std::int32_t id) { w.Header(ComparerLayout(), id); }

  void PairValue(bool v) { U8(v ? 1 : 0); }
  void PairValue(int v) { I32(v); }
  template <class T>
  void PairValue(const std::shared_ptr<T>& r) {
    SharedRef(r);
  }

  template <class T>
  static void WritePairs(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& map = *static_cast<const StringMap<T>*>(what);
    const Layout& pair = PairLayout<T>();
    w.figures_.array_elements += map.size();
    w.Tag(Record::BinaryArray);
    w.I32(id);
    w.U8(static_cast<std::uint8_t>(nrbf::wire::ArrayShape::Single));
    w.I32(1);  // rank
    w.I32(static_cast<std::int32_t>(map.size()));
    w.U8(static_cast<std::uint8_t>(TypeRef::Kind::SystemClass));
    w.Text(pair.class_name);
    for (const auto& [key, value] : map) {
      w.Header(pair, -w.NextId());
      w.String(key);
      w.PairValue(value);
    }
  }

  static void WriteSet(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& set = *static_cast<const StringSet*>(what);
    w.Header(SetLayout(!set.empty()), id);
    w.I32(static_cast<std::int32_t>(set.size()));  // Version
    w.Later(&WriteComparer, nullptr);
    w.I32(nrbf::HashSizeFor(set.size()));  // Capacity
    if (!set.empty()) w.Later(&WriteSetElements, what);
  }

  static void WriteSetElements(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& set = *static_cast<const StringSet*>(what);
    w.figures_.array_elements += set.size();
    w.Tag(Record::ArraySingleString);
    w.I32(id);
    w.I32(static_cast<std::int32_t>(set.size()));
    for (const std::string& s : set) w.String(s);
  }

  nrbf::wire::Output out_;
  std::string error_;
  PlayerDataFigures figures_;
  std::int32_t last_id_ = 0;
  std::vector<Pending>& queue_;
  std::size_t head_ = 0;
  std::unordered_map<std::string_view, std::int32_t>& strings_;  // views into the records being written
  std::unordered_map<const void*, std::int32_t>& shared_;
  std::vector<std::pair<std::string, std::int32_t>> libraries_;
  std::array<std::int32_t, 256> layout_ids_{};  // by Layout::index; the game has about forty layouts
};

}  // namespace

bool WriteBytes(const PlayerData& record, std::vector<std::uint8_t>& bytes, std::string& error,
                PlayerDataFigures& figures) {
  thread_local ByteWriter::Tables tables;
  return ByteWriter(bytes, tables).Run(record, error, figures);
}

}  // namespace player_data_stream
