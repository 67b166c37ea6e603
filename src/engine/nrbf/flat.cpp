// The flat stream: one pass over the bytes into tables, with the reader's bounds (see flat.h). Any fault simply
// refuses the stream; Read() tells the reason.
#include "engine/nrbf/flat.h"

#include <algorithm>

#include "engine/nrbf/wire.h"

namespace engine::nrbf::flat {

using wire::Record;

using wire::Want;

// How to read one member of a layout, worked out once per layout.
struct MemberCode {
  std::uint8_t size = 0;  // bytes of a plain value; 0: a record-valued member
  PrimitiveType primitive = PrimitiveType::Int32;
  Want want = Want::Any;
  bool object = false;  // declared as object: may hold a boxed value
};

// Reads the stream front to back once and fills the Document's tables as records turn up. Run()
// takes the top-level records; ClassRecord and ArrayRecord call Item for record-valued members and
// elements, and Item calls them back for nested records, handing on a depth that bounds the
// recursion. A fault returns false through all callers up to Run() and leaves the tables partly
// filled, so they may be used only after true.
class Parser {
 public:
  Parser(Document& doc, std::span<const std::uint8_t> in, const ReadOptions& options)
      : doc_(doc), in_(in), options_(options) {}

  bool Run() {
    // The tables hold offsets and text views into these bytes, not copies, so the bytes must
    // outlive the use of the tables.
    doc_.in_ = in_;
    // A Document may be parsed into again. The rows are appended and a non-zero entry of ids_
    // means a taken id, so leftovers would give wrong indexes and false duplicates.
    doc_.layouts.clear();
    doc_.members.clear();
    doc_.objects.clear();
    doc_.arrays.clear();
    doc_.strings.clear();
    doc_.slots.clear();
    doc_.ids_.clear();
    doc_.string_bytes = 0;
    // Rough shares of a save's bytes, so the tables rarely grow while reading.
    doc_.objects.reserve(in_.size() / 48);
    // These are guesses, not limits: 4800 bytes reserve 100 objects, 1200 slots, 75 strings and
    // 600 ids.
    doc_.slots.reserve(in_.size() / 4);
    doc_.strings.reserve(in_.size() / 64);
    doc_.ids_.reserve(in_.size() / 8);
    if (!Header()) return false;
    for (;;) {
      if (!CountRecord()) return false;
      std::uint8_t tag = 0;
      if (!U8(tag)) return false;
      switch (static_cast<Record>(tag)) {
        // The one way to succeed. A stream that runs out of bytes before this record fails in U8
        // above.
        case Record::MessageEnd: return true;
        case Record::BinaryLibrary:
          if (!Library()) return false;
          break;
        case Record::ClassWithId:
        case Record::SystemClassWithMembers:
        case Record::ClassWithMembers:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes: {
          std::uint32_t index = 0;
          // The index is not needed at the top level: the record is in the tables, and others
          // reach it by its id.
          if (!ClassRecord(static_cast<Record>(tag), 0, index)) return false;
          break;
        }
        case Record::BinaryObjectString: {
          std::uint32_t index = 0;
          if (!StringRecord(index)) return false;
          break;
        }
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString: {
          std::int32_t id = 0;
          if (!ArrayRecord(static_cast<Record>(tag), 0, id)) return false;
          break;
        }
        default: return false;
      }
    }
  }

 private:
  // ---- raw input ----

  std::size_t Left() const { return in_.size() - pos_; }
  bool U8(std::uint8_t& v) {
    if (pos_ >= in_.size()) return false;
    v = in_[pos_++];
    return true;
  }
  bool I32(std::int32_t& v) {
    // Little-endian, so 2C 01 00 00 gives 300. The bytes are joined unsigned to keep the top shift
    // clear of the sign bit.
    if (Left() < 4) return false;
    std::uint32_t u = std::uint32_t{in_[pos_]} | std::uint32_t{in_[pos_ + 1]} << 8 | std::uint32_t{in_[pos_ + 2]} << 16 |
                      std::uint32_t{in_[pos_ + 3]} << 24;
    pos_ += 4;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  // A count that is not negative and, at min_bytes per entry, fits in what is left.
  bool Count(std::size_t min_bytes, std::uint32_t& n) {
    // Dividing what is left avoids an overflowing product: with 10 bytes left and min_bytes 4, a
    // count of 2 passes and 3 fails. With min_bytes 0 the caller has to bound the count by other
    // means before it reserves memory.
    std::int32_t v = 0;
    if (!I32(v) || v < 0) return false;
    if (min_bytes > 0 && static_cast<std::size_t>(v) > Left() / min_bytes) return false;
    n = static_cast<std::uint32_t>(v);
    return true;
  }
  // The length comes in groups of 7 bits, lowest first, and a set top bit says that another byte
  // follows: AC 02 is 44 + (2 << 7) = 300. The fifth byte may be 7 at most, which keeps the length
  // below 2^31 and also ends the loop there. The result is a view into the input.
  bool Text(std::string_view& s) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      if (!U8(b)) return false;
      if (shift == 28 && b > 0x07) return false;
      length |= std::uint32_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) break;
    }
    if (Left() < length) return false;
    s = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return true;
  }
  // Nested records count against the same limit as top-level ones, because Item calls this too.
  bool CountRecord() { return ++records_ <= options_.max_records; }

  // ---- ids and libraries ----

  bool Register(std::int32_t id, Kind kind, std::uint32_t index, bool declares_layout = false) {
    // Enters a record under its id and refuses id 0 and an id already taken. The index must stay
    // below 2^29 because the entry gives its low three bits to the kind and the layout flag.
    if (id == 0 || index >= (1u << 29)) return false;
    std::uint64_t z = Document::Zigzag(id);
    // Ids of a sound stream are numbered from 1 upwards; one far beyond the size of the stream is left to Read().
    if (z > 2 * in_.size() + 16) return false;
    // Growing at least twofold keeps repeated growth cheap: with 8 entries and z = 9 the table
    // goes to 16. New entries are 0, which means free.
    if (z >= doc_.ids_.size()) doc_.ids_.resize(std::max<std::size_t>(z + 1, doc_.ids_.size() * 2), 0);
    if (doc_.ids_[z] != 0) return false;
    // Index 5 with a declared layout is stored as 40 + 4 + kind. The kind must fit two bits and
    // not be 0, or the entry of index 0 would look free.
    doc_.ids_[z] = (index << 3) | (declares_layout ? 4u : 0u) | static_cast<std::uint32_t>(kind);
    return true;
  }

  bool Library() {
    std::int32_t id = 0;
    std::string_view name;
    if (!I32(id) || !Text(name)) return false;
    for (const auto& [known, text] : libraries_) {
      if (known == id) return false;
    }
    libraries_.emplace_back(id, name);
    return true;
  }
  // Searches the libraries read so far, so a library record has to come before the first class or
  // type that names it.
  bool LibraryName(std::int32_t id, std::string_view& name) {
    for (const auto& [known, text] : libraries_) {
      if (known == id) {
        name = text;
        return true;
      }
    }
    return false;
  }

  bool Primitive(std::uint8_t code, PrimitiveType& p) {
    if (!wire::IsKnownPrimitive(code)) return false;
    p = static_cast<PrimitiveType>(code);
    return wire::FixedSize(p) != 0;  // char and decimal are left to Read()
  }

  // Reads what follows a type's kind on the wire: a primitive code, a class name, or a class name
  // and a library id. The last four kinds have nothing more to read.
  bool TypeInfo(TypeRef::Kind kind, Type& t) {
    t.kind = kind;
    switch (kind) {
      case TypeRef::Kind::Primitive:
      case TypeRef::Kind::PrimitiveArray: {
        std::uint8_t code = 0;
        return U8(code) && Primitive(code, t.primitive);
      }
      case TypeRef::Kind::SystemClass: return Text(t.class_name);
      case TypeRef::Kind::Class: {
        std::int32_t library = 0;
        return Text(t.class_name) && I32(library) && LibraryName(library, t.library);
      }
      case TypeRef::Kind::String:
      case TypeRef::Kind::Object:
      case TypeRef::Kind::ObjectArray:
      case TypeRef::Kind::StringArray: return true;
    }
    return false;
  }

  // ---- records ----

  bool Header() {
    std::uint8_t tag = 0;
    std::int32_t header = 0, major = 0, minor = 0;
    if (!U8(tag) || tag != static_cast<std::uint8_t>(Record::SerializedStreamHeader)) return false;
    // root_id is stored unchecked because its object has not been read yet; Checker::Run looks it
    // up later.
    if (!I32(doc_.root_id) || !I32(header) || !I32(major) || !I32(minor)) return false;
    return major == 1 && minor == 0;
  }

  bool StringRecord(std::uint32_t& index) {
    std::int32_t id = 0;
    std::string_view s;
    if (!I32(id) || !Text(s)) return false;
    // string_bytes stays within the limit, so the subtraction cannot wrap. The limit covers the
    // sum of these strings, not one alone.
    if (s.size() > options_.max_string_bytes - doc_.string_bytes) return false;
    doc_.string_bytes += s.size();
    index = static_cast<std::uint32_t>(doc_.strings.size());
    doc_.strings.push_back(StringRow{static_cast<std::uint32_t>(s.data() - reinterpret_cast<const char*>(in_.data())),
                                     static_cast<std::uint32_t>(s.size())});
    return Register(id, Kind::String, index);
  }

  // Reads a class description and appends it to the layouts, with its members in one run of
  // Document::members. The order of the steps is the order on the wire: names, then the kinds of
  // all members, then their further details, then the class's own library.
  bool NewLayout(Record type, std::uint32_t& layout_index) {
    Layout layout;
    std::uint32_t count = 0;
    // A name takes at least its one length byte, so a count above the bytes left is refused before
    // the table grows.
    if (!Text(layout.class_name) || !Count(1, count)) return false;
    layout.first = static_cast<std::uint32_t>(doc_.members.size());
    layout.count = count;
    doc_.members.resize(doc_.members.size() + count);
    // This pointer holds until the end of the method because members is not resized again here.
    MemberInfo* m = doc_.members.data() + layout.first;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!Text(m[i].name)) return false;
    }
    if (type == Record::SystemClassWithMembersAndTypes || type == Record::ClassWithMembersAndTypes) {
      for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t code = 0;
        if (!U8(code) || code > 7) return false;
        m[i].type.kind = static_cast<TypeRef::Kind>(code);
      }
      for (std::uint32_t i = 0; i < count; ++i) {
        if (!TypeInfo(m[i].type.kind, m[i].type)) return false;
      }
    }
    if (type == Record::ClassWithMembers || type == Record::ClassWithMembersAndTypes) {
      std::int32_t library = 0;
      if (!I32(library) || !LibraryName(library, layout.library)) return false;
    }
    // codes_ shares its indexes with Document::members, so both must grow together.
    codes_.resize(doc_.members.size());
    for (std::uint32_t i = 0; i < count; ++i) {
      const Type& t = m[i].type;
      MemberCode& c = codes_[layout.first + i];
      if (t.kind == TypeRef::Kind::Primitive) {
        c.size = static_cast<std::uint8_t>(wire::FixedSize(t.primitive));
        c.primitive = t.primitive;
      }
      c.want = WantFor(t);
      c.object = t.kind == TypeRef::Kind::Object;
    }
    layout_index = static_cast<std::uint32_t>(doc_.layouts.size());
    doc_.layouts.push_back(layout);
    return true;
  }

  // Appends one object and reads its members into a contiguous run of slots. With 3 members and 10
  // slots in use it takes slots 10 to 12, and what nested records need starts at 13.
  bool ClassRecord(Record type, std::size_t depth, std::uint32_t& index) {
    if (depth > options_.max_depth) return false;
    std::int32_t id = 0;
    if (!I32(id)) return false;
    std::uint32_t layout = 0;
    if (type == Record::ClassWithId) {
      std::int32_t metadata = 0;
      if (!I32(metadata)) return false;
      // A record without its own description borrows the layout of an earlier object. That object
      // must have declared the layout itself; one that borrowed it is refused.
      Entity e = doc_.Find(metadata);
      if (e.kind != Kind::Object || !e.declares_layout) return false;
      layout = doc_.objects[e.index].layout;
    } else if (!NewLayout(type, layout)) {
      return false;
    }
    index = static_cast<std::uint32_t>(doc_.objects.size());
    const std::uint32_t count = doc_.layouts[layout].count;
    const std::uint32_t first = static_cast<std::uint32_t>(doc_.slots.size());
    doc_.objects.push_back(ObjectRow{layout, first});
    // Registered before the members are read, since a nested record may already borrow this layout
    // by this id.
    if (!Register(id, Kind::Object, index, type != Record::ClassWithId)) return false;
    doc_.slots.resize(first + count);
    const std::uint32_t first_member = doc_.layouts[layout].first;
    for (std::uint32_t i = 0; i < count; ++i) {
      // Codes and slots may move while nested records are read: index them afresh each time.
      const MemberCode c = codes_[first_member + i];
      if (c.size != 0) {
        if (Left() < c.size) return false;
        // The slot keeps the position of the value, not the value: four bytes at position 40 leave
        // 40 in the slot and move pos_ to 44.
        doc_.slots[first + i] = Slot{Tag::Primitive, c.primitive, static_cast<std::uint32_t>(pos_)};
        pos_ += c.size;
      } else {
        std::uint32_t n = 0;
        // n is not looked at: outside an array Item refuses runs of nulls, so one slot is filled.
        if (!Item(c.want, c.object, first + i, depth, false, n)) return false;
      }
    }
    return true;
  }

  // Stores a boxed value, whose type comes from the stream and not from the layout, so its size is
  // looked up and checked here.
  bool PrimitiveValue(PrimitiveType p, std::uint32_t slot) {
    std::size_t size = wire::FixedSize(p);
    if (size == 0 || Left() < size) return false;
    doc_.slots[slot] = Slot{Tag::Primitive, p, static_cast<std::uint32_t>(pos_)};
    pos_ += size;
    return true;
  }

  static Want WantFor(const Type& t) { return wire::WantFor(t.kind, t.class_name); }

  // One record-valued member or element into the slot; n is how many slots it fills (a run of nulls in an array).
  bool Item(Want want, bool object_declared, std::uint32_t slot, std::size_t depth, bool in_array, std::uint32_t& n) {
    n = 1;
    for (;;) {
      if (!CountRecord()) return false;
      std::uint8_t tag = 0;
      if (!U8(tag)) return false;
      const auto type = static_cast<Record>(tag);
      switch (type) {
        // A library record may stand in front of the item; it fills no slot, so the loop goes on
        // to the next record.
        case Record::BinaryLibrary:
          if (!Library()) return false;
          continue;
        case Record::ObjectNull: doc_.slots[slot] = Slot{}; return true;
        case Record::ObjectNullMultiple256:
        case Record::ObjectNullMultiple: {
          if (type == Record::ObjectNullMultiple256) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            n = b;
          } else if (!Count(0, n)) {
            return false;
          }
          // The slots need no writing: they were created as default Slot values, the same as a
          // single null. An empty run is refused because the array loop would not advance on it.
          return in_array && n > 0;
        }
        case Record::MemberReference: {
          std::int32_t id = 0;
          if (!I32(id)) return false;
          // Kept unchecked, as the id may belong to a record further on. Checker::Referenced looks
          // it up and compares its kind with the declared type. The cast back to signed there
          // restores a negative id.
          doc_.slots[slot] = Slot{Tag::Reference, PrimitiveType::Int32, static_cast<std::uint32_t>(id)};
          return true;
        }
        case Record::MemberPrimitiveTyped: {
          std::uint8_t code = 0;
          PrimitiveType p{};
          // A typed primitive is a boxed value, which fits a place declared as object and no
          // other.
          if (!object_declared || !U8(code) || !Primitive(code, p)) return false;
          return PrimitiveValue(p, slot);
        }
        case Record::BinaryObjectString: {
          if (want != Want::Any && want != Want::String) return false;
          std::uint32_t index = 0;
          if (!StringRecord(index)) return false;
          doc_.slots[slot] = Slot{Tag::String, PrimitiveType::Int32, index};
          return true;
        }
        case Record::ClassWithId:
        case Record::SystemClassWithMembers:
        case Record::ClassWithMembers:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes: {
          if (want != Want::Any && want != Want::Object) return false;
          std::uint32_t index = 0;
          // The nested read can resize slots, so the target is passed as an index and written
          // after it returns; a reference held across the call could dangle.
          if (!ClassRecord(type, depth + 1, index)) return false;
          doc_.slots[slot] = Slot{Tag::Inline, PrimitiveType::Int32, index};
          return true;
        }
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString: {
          if (want != Want::Any && want != Want::Array) return false;
          std::int32_t id = 0;
          if (!ArrayRecord(type, depth + 1, id)) return false;
          // A nested array is noted by id, unlike a nested object, whose table index goes straight
          // into the slot. The walk therefore resolves it like any other reference.
          doc_.slots[slot] = Slot{Tag::Reference, PrimitiveType::Int32, static_cast<std::uint32_t>(id)};
          return true;
        }
        default: return false;
      }
    }
  }

  // Reads the three single-dimension short forms and the general form, brings them to an element
  // type and a length, then fills one slot per element. Of the general form it takes single and
  // jagged arrays of rank 1.
  bool ArrayRecord(Record type, std::size_t depth, std::int32_t& id) {
    if (depth > options_.max_depth || !I32(id)) return false;
    Type element;
    std::uint32_t length = 0;
    if (type == Record::BinaryArray) {
      std::uint8_t shape = 0, kind = 0;
      std::int32_t rank = 0;
      if (!U8(shape) || !I32(rank)) return false;
      if ((shape != static_cast<std::uint8_t>(wire::ArrayShape::Single) &&
           shape != static_cast<std::uint8_t>(wire::ArrayShape::Jagged)) ||
          rank != 1) {
        return false;
      }
      // The length is not measured against the bytes left, because a run of nulls covers many
      // elements in a few bytes. The element limit below bounds it before slots are made.
      if (!Count(0, length) || !U8(kind) || kind > 7 || !TypeInfo(static_cast<TypeRef::Kind>(kind), element)) {
        return false;
      }
    } else if (type == Record::ArraySinglePrimitive) {
      std::uint8_t code = 0;
      if (!Count(0, length) || !U8(code)) return false;
      element.kind = TypeRef::Kind::Primitive;
      if (!Primitive(code, element.primitive)) return false;
    } else {
      if (!Count(0, length)) return false;
      element.kind = type == Record::ArraySingleString ? TypeRef::Kind::String : TypeRef::Kind::Object;
    }
    if (element.kind == TypeRef::Kind::Primitive) {
      // Checked once for the whole array, so the loop below can step without testing: with 10
      // bytes left, 2 elements of 4 bytes pass and 3 fail.
      std::size_t size = wire::FixedSize(element.primitive);
      if (size == 0 || length > Left() / size) return false;
    }
    // The limit is on the sum over all arrays of the stream; elements_ stays within it, so the
    // subtraction cannot wrap.
    if (length > options_.max_array_elements - elements_) return false;
    elements_ += length;
    const auto index = static_cast<std::uint32_t>(doc_.arrays.size());
    const auto first = static_cast<std::uint32_t>(doc_.slots.size());
    doc_.arrays.push_back(ArrayRow{element, first, length});
    if (!Register(id, Kind::Array, index)) return false;
    // The run is laid out before the elements are read, so nested records append their slots
    // behind it.
    doc_.slots.resize(first + length);
    if (element.kind == TypeRef::Kind::Primitive) {
      const std::size_t size = wire::FixedSize(element.primitive);
      for (std::uint32_t i = 0; i < length; ++i) {
        doc_.slots[first + i] = Slot{Tag::Primitive, element.primitive, static_cast<std::uint32_t>(pos_)};
        pos_ += size;
      }
      return true;
    }
    const Want want = WantFor(element);
    const bool object_declared = element.kind == TypeRef::Kind::Object;
    for (std::uint32_t i = 0; i < length;) {
      std::uint32_t n = 0;
      // A run of nulls may not reach past the end: at i = 3 of length 5, n = 2 finishes the array
      // and n = 3 is refused.
      if (!Item(want, object_declared, first + i, depth, true, n) || n > length - i) return false;
      i += n;
    }
    return true;
  }

  Document& doc_;
  std::span<const std::uint8_t> in_;
  const ReadOptions& options_;
  std::size_t pos_ = 0;
  std::size_t records_ = 0;
  std::size_t elements_ = 0;
  // Library ids are looked up here and not in ids_, so a library and a record may carry the same
  // number. The names are views into the input.
  std::vector<std::pair<std::int32_t, std::string_view>> libraries_;
  std::vector<MemberCode> codes_;  // beside Document::members
};

// The checks of Validate() that come after the parse, over the tables: classes, references and text per layout
// and per record, and one walk from the root that reaches every object and array and measures the longest chain.
class Checker {
 public:
  struct Frame {
    std::uint32_t node;
    std::uint32_t first;  // slots first..end
    std::uint32_t next;
    std::uint32_t end;
    std::uint32_t wants;  // wants_ of the first slot's member; kArray: the array's, in element
    wire::Want element = wire::Want::Any;
    // Height of the tallest child finished so far; 0 while there is none.
    std::uint32_t best = 0;
  };
  // Tables kept from one check to the next, so that a check of a settled account allocates nothing.
  struct Scratch {
    Document doc;
    std::vector<wire::Want> wants;         // beside Document::members
    std::vector<std::size_t> layout_text;  // by layout: the text each of its objects copies
    std::vector<std::uint8_t> plain;       // by layout: 1 when every member is a plain value (a leaf of the walk)
    std::vector<std::uint32_t> height;     // by node (objects, then arrays); 0: not reached yet
    std::vector<Frame> stack;
  };

  Checker(Scratch& scratch, const ReadOptions& options)
      : doc_(scratch.doc), options_(options), wants_(scratch.wants), layout_text_(scratch.layout_text),
        plain_(scratch.plain),
        height_(scratch.height), stack_(scratch.stack) {}

  // Needs a completed parse. Layouts() must come before Walk(), which reads the wants, text sizes
  // and plain flags it fills in.
  bool Run(std::string_view root_class) {
    const Entity root = doc_.Find(doc_.root_id);
    if (root.kind != Kind::Object || doc_.LayoutOf(doc_.objects[root.index]).class_name != root_class) return false;
    // The text budget goes on from the parse's total, which is within the same limit, so Text()
    // can subtract without wrapping.
    text_ = doc_.string_bytes;
    if (!Layouts()) return false;
    std::string_view allowed;  // the last class name found allowed: arrays of one class follow one another
    for (const ArrayRow& a : doc_.arrays) {
      const bool named = a.element.kind == TypeRef::Kind::SystemClass || a.element.kind == TypeRef::Kind::Class;
      if (named && a.element.class_name != allowed) {
        if (!wire::AllowedClass(a.element.class_name, options_)) return false;
        allowed = a.element.class_name;
      }
      // Counted for each array, even when its class was just found allowed.
      if (!Text(a.element.library.size())) return false;
    }
    return Walk(root.index);
  }

 private:
  // In height_, 0 means not reached, this value means open, and others are final heights, which
  // cannot grow this large within the 32-bit node numbers.
  static constexpr std::uint32_t kOpen = ~0u;   // on the walk's stack
  static constexpr std::uint32_t kNone = ~0u;   // a slot that leads to no node
  static constexpr std::uint32_t kArray = ~0u;  // Frame::wants of an array

  // Adds n to the text total if it still fits: with a limit of 100 and 90 used, 10 passes and 11
  // fails.
  bool Text(std::size_t n) {
    if (n > options_.max_string_bytes - text_) return false;
    text_ += n;
    return true;
  }

  // Each layout's class allowed, its declared libraries counted once, the text every object of it copies noted.
  bool Layouts() {
    wants_.resize(doc_.members.size());
    layout_text_.resize(doc_.layouts.size());
    plain_.resize(doc_.layouts.size());
    for (std::size_t l = 0; l < doc_.layouts.size(); ++l) {
      const Layout& layout = doc_.layouts[l];
      if (!wire::AllowedClass(layout.class_name, options_)) return false;
      // Sums the names one object of this layout copies. The sum is charged in Walk for each
      // object reached, so a long name shared by many objects counts many times.
      std::size_t copied = layout.class_name.size() + layout.library.size();
      bool plain = true;
      for (std::uint32_t i = layout.first; i < layout.first + layout.count; ++i) {
        const MemberInfo& m = doc_.members[i];
        plain = plain && m.type.kind == TypeRef::Kind::Primitive;
        if (!Text(m.type.library.size())) return false;
        copied += m.name.size() + m.type.class_name.size() + m.type.library.size();
        // Same index as the member, which lets the walk find a slot's expected kind by offset
        // alone.
        wants_[i] = wire::WantFor(m.type.kind, m.type.class_name);
      }
      layout_text_[l] = copied;
      plain_[l] = plain;
    }
    return true;
  }

  // The node a reference leads to (kNone: a string, whose text is counted), after checking its kind.
  bool Referenced(std::int32_t id, wire::Want want, std::uint32_t& node) {
    // Indexed by Kind, so the entries must stay in the order of its enumerators. The first one is
    // not read, because an unknown id fails before the lookup.
    static constexpr wire::Want kWants[] = {wire::Want::Any, wire::Want::String, wire::Want::Object, wire::Want::Array};
    const Entity e = doc_.Find(id);
    if (e.kind == Kind::None || (want != wire::Want::Any && want != kWants[static_cast<int>(e.kind)])) return false;
    if (e.kind == Kind::String) {
      node = kNone;
      // Counted for each reference, so one string referred to three times adds its length three
      // times.
      return Text(doc_.strings[e.index].length);
    }
    // Objects and arrays share one numbering, with arrays after the objects: with 5 objects, array
    // 2 is node 7.
    node = e.kind == Kind::Object ? e.index : static_cast<std::uint32_t>(doc_.objects.size()) + e.index;
    return true;
  }

  // Marks a node as being on the stack and counts it as reached, so it must be called once per
  // node, followed by a push.
  Frame Open(std::uint32_t node) {
    height_[node] = kOpen;
    ++reached_;
    const auto objects = static_cast<std::uint32_t>(doc_.objects.size());
    if (node < objects) {
      const ObjectRow& o = doc_.objects[node];
      const Layout& layout = doc_.layouts[o.layout];
      return Frame{node, o.first, o.first, o.first + layout.count, layout.first};
    }
    const ArrayRow& a = doc_.arrays[node - objects];
    const bool primitive = a.element.kind == TypeRef::Kind::Primitive;
    // An array of primitives gets an empty range, since its slots cannot lead anywhere. It closes
    // at once with height 1.
    return Frame{node, a.first, a.first, primitive ? a.first : a.first + a.length, kArray,
                 wire::WantFor(a.element.kind, a.element.class_name)};
  }

  // Depth first from the root without recursing: a node's height is one more than its highest child's.
  bool Walk(std::uint32_t root) {
    const auto objects = static_cast<std::uint32_t>(doc_.objects.size());
    // The tables are reused between checks, so heights from an earlier stream have to be wiped.
    height_.assign(doc_.objects.size() + doc_.arrays.size(), 0);
    stack_.clear();
    stack_.push_back(Open(root));
    if (!Text(layout_text_[doc_.objects[root].layout])) return false;
    while (!stack_.empty()) {
      Frame& top = stack_.back();
      if (top.next == top.end) {
        const std::uint32_t h = top.best + 1;
        // For a root holding A, which holds B, the heights are B 1, A 2 and root 3: a max_depth of
        // 3 passes and 2 fails. References count here, while the parse's depth sees nesting alone.
        if (h > options_.max_depth) return false;
        height_[top.node] = h;
        stack_.pop_back();
        if (!stack_.empty() && h > stack_.back().best) stack_.back().best = h;
        continue;
      }
      const std::uint32_t at = top.next++;
      const Slot& slot = doc_.slots[at];
      std::uint32_t child = kNone;
      if (slot.tag == Tag::Inline) {
        child = slot.value;  // the parse checked it against the declared type
      } else if (slot.tag == Tag::Reference) {
        // For an object with its first slot at 40 and its first member at 7, slot 42 takes
        // wants_[9]. An array has one expectation for all its elements.
        const wire::Want want = top.wants == kArray ? top.element : wants_[top.wants + (at - top.first)];
        if (!Referenced(static_cast<std::int32_t>(slot.value), want, child)) return false;
      }
      if (child == kNone) continue;  // a plain value, a null or a string
      const std::uint32_t h = height_[child];
      // The child is still on the stack, so it leads back to itself. Going on would not end.
      if (h == kOpen) return false;  // a cycle
      if (h != 0) {
        // A node shared by several parents is visited once; later parents just take over its
        // finished height.
        if (h > top.best) top.best = h;
        continue;
      }
      if (child < objects) {
        const std::uint32_t layout = doc_.objects[child].layout;
        if (!Text(layout_text_[layout])) return false;
        // Most objects of a save are boxed enums and other records of plain values: height 1, nothing to visit.
        if (plain_[layout]) {
          if (options_.max_depth < 1) return false;
          height_[child] = 1;
          // This shortcut bypasses Open, so it must do the counting itself or the final comparison
          // would fail.
          ++reached_;
          if (top.best < 1) top.best = 1;
          continue;
        }
      }
      stack_.push_back(Open(child));  // top is not used past this point: the push may move it
    }
    // Equal when the walk met every object and array; a record the root does not lead to makes the
    // stream fail.
    return reached_ == height_.size();
  }

  const Document& doc_;
  const ReadOptions& options_;
  std::vector<wire::Want>& wants_;
  std::vector<std::size_t>& layout_text_;
  std::vector<std::uint8_t>& plain_;
  std::vector<std::uint32_t>& height_;
  std::vector<Frame>& stack_;
  std::size_t text_ = 0;
  std::size_t reached_ = 0;
};

bool Validate(std::span<const std::uint8_t> bytes, const ReadOptions& options, std::string_view root_class) {
  // One set of tables per thread keeps its memory between calls without locking. Its views into
  // bytes go stale after the call, but the next check reads them only after a successful parse has
  // refilled the tables.
  thread_local Checker::Scratch scratch;
  return scratch.doc.Parse(bytes, options) && Checker(scratch, options).Run(root_class);
}

bool Document::Parse(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  // Checked before parsing, because positions are narrowed to 32 bits without a further test.
  if (bytes.size() > 0x7fffffffu) return false;  // slots keep 32-bit offsets
  return Parser(*this, bytes, options).Run();
}

}  // namespace engine::nrbf::flat
