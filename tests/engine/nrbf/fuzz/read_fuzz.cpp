// libFuzzer target for the save-file reader (built by tools/fuzz-nrbf.sh, not part of the test binary).
// Any input must give a value or an error, never a crash, a leak or undefined behaviour; whatever loads is also
// walked through the shape helpers and written again.
#include <cstddef>
#include <cstdint>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadResult r = Read(std::span<const std::uint8_t>(data, size), Options());
  if (!r) return 0;
  Walk(r.root, 0);
  if (r.root.AsObject() || r.root.AsArray()) {
    WriteResult w = Write(r.root);
    if (w) Read(std::span<const std::uint8_t>(w.bytes.data(), w.bytes.size()), Options());
  }
  return 0;
}
