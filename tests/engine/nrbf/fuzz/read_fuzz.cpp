// libFuzzer target for the save-file reader (built by tools/fuzz-nrbf.sh, not part of the test binary).
// Any input must give a value or an error, never a crash, a leak or undefined behaviour; whatever loads is also
// walked through the shape helpers and written again. The flat reader sees every input too, and whatever it
// takes is walked slot by slot the way a decoder over it would; whatever the check that builds nothing takes,
// Read() must take too.
#include <cstddef>
#include <cstdint>

#include "engine/nrbf/flat.h"
#include "engine/nrbf/nrbf.h"

using namespace engine::nrbf;

namespace {

void Walk(const Value& v, int depth) {
  if (depth > 200) return;
  ReadList(v);
  ReadStringDictionary(v);
  ReadStringHashSet(v);
  ReadGuid(v);
  ReadEnum(v);
  if (const Object* o = v.AsObject()) {
    for (const Member& m : o->members) Walk(m.value, depth + 1);
  } else if (const Array* a = v.AsArray()) {
    for (const Value& item : a->items) Walk(item, depth + 1);
  }
}

const ReadOptions& Options() {
  static const ReadOptions options = [] {
    ReadOptions o;
    o.classes = {"Sample", "Card", "Tint", "Outer", "Outer+Inner", "Outer+Mode", "Node", "Root"};
    o.max_array_elements = 1u << 18;
    o.max_string_bytes = 1u << 22;
    return o;
  }();
  return options;
}

// Every slot's value as a decoder would take it; anything out of the tables is a fault of the flat reader.
void WalkFlat(const flat::Document& doc) {
  for (const flat::ObjectRow& o : doc.objects) {
    if (o.layout >= doc.layouts.size() || o.first + doc.layouts[o.layout].count > doc.slots.size()) __builtin_trap();
  }
  for (const flat::ArrayRow& a : doc.arrays) {
    if (a.first + a.length > doc.slots.size()) __builtin_trap();
  }
  for (const flat::Slot& s : doc.slots) {
    switch (s.tag) {
      case flat::Tag::Primitive: (void)doc.Bits(s); break;
      case flat::Tag::String: (void)doc.Text(s.value); break;
      case flat::Tag::Reference: {
        const flat::Entity e = doc.Find(static_cast<std::int32_t>(s.value));
        if (e.kind == flat::Kind::String) (void)doc.Text(e.index);
        break;
      }
      case flat::Tag::Inline:
        if (s.value >= doc.objects.size()) __builtin_trap();
        break;
      case flat::Tag::Null: break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  flat::Document doc;
  bool checked = false;
  if (doc.Parse(std::span<const std::uint8_t>(data, size), Options())) {
    WalkFlat(doc);
    const flat::Entity root = doc.Find(doc.root_id);
    if (root.kind == flat::Kind::Object) {
      checked = flat::Validate(std::span<const std::uint8_t>(data, size), Options(),
                               doc.LayoutOf(doc.objects[root.index]).class_name);
    }
  }
  ReadResult r = Read(std::span<const std::uint8_t>(data, size), Options());
  if (checked && !r) __builtin_trap();
  if (!r) return 0;
  Walk(r.root, 0);
  if (r.root.AsObject() || r.root.AsArray()) {
    WriteResult w = Write(r.root);
    if (w) Read(std::span<const std::uint8_t>(w.bytes.data(), w.bytes.size()), Options());
  }
  return 0;
}
