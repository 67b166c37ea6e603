/*
 * Works on the in-memory record model: tells what a Value holds, derives the declared type for it,
 * and appends or looks up an Object's members. Adding a member without a type goes through
 * InferType, which tries primitive, string, object and array in turn and falls back to the plain
 * object type. Pointers handed out here are borrowed and keep nothing alive.
 */
#include "engine/nrbf/nrbf.h"

namespace engine::nrbf {

// A const Value still yields a mutable Object, and a change made through it shows in every Value
// sharing that pointer.
Object* Value::AsObject() const {
  const ObjectPtr* p = std::get_if<ObjectPtr>(&storage_);
  return p ? p->get() : nullptr;
}

Array* Value::AsArray() const {
  const ArrayPtr* p = std::get_if<ArrayPtr>(&storage_);
  return p ? p->get() : nullptr;
}

std::optional<PrimitiveType> Value::Primitive() const {
  // Each alternative needs its exact overload, since arithmetic types convert to one another:
  // without the char16_t one, a character would promote to int and be reported as Int32.
  struct Visitor {
    std::optional<PrimitiveType> operator()(std::monostate) const { return std::nullopt; }
    std::optional<PrimitiveType> operator()(bool) const { return PrimitiveType::Boolean; }
    std::optional<PrimitiveType> operator()(std::uint8_t) const { return PrimitiveType::Byte; }
    std::optional<PrimitiveType> operator()(std::int8_t) const { return PrimitiveType::SByte; }
    std::optional<PrimitiveType> operator()(char16_t) const { return PrimitiveType::Char; }
    std::optional<PrimitiveType> operator()(std::int16_t) const { return PrimitiveType::Int16; }
    std::optional<PrimitiveType> operator()(std::uint16_t) const { return PrimitiveType::UInt16; }
    std::optional<PrimitiveType> operator()(std::int32_t) const { return PrimitiveType::Int32; }
    std::optional<PrimitiveType> operator()(std::uint32_t) const { return PrimitiveType::UInt32; }
    std::optional<PrimitiveType> operator()(std::int64_t) const { return PrimitiveType::Int64; }
    std::optional<PrimitiveType> operator()(std::uint64_t) const { return PrimitiveType::UInt64; }
    std::optional<PrimitiveType> operator()(float) const { return PrimitiveType::Single; }
    std::optional<PrimitiveType> operator()(double) const { return PrimitiveType::Double; }
    std::optional<PrimitiveType> operator()(const DateTime&) const { return PrimitiveType::DateTime; }
    std::optional<PrimitiveType> operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
    std::optional<PrimitiveType> operator()(const Decimal&) const { return PrimitiveType::Decimal; }
    std::optional<PrimitiveType> operator()(const std::string&) const { return std::nullopt; }
    std::optional<PrimitiveType> operator()(const ObjectPtr&) const { return std::nullopt; }
    std::optional<PrimitiveType> operator()(const ArrayPtr&) const { return std::nullopt; }
  };
  return std::visit(Visitor{}, storage_);
}

TypeRef Value::InferType() const {
  if (auto p = Primitive()) return TypeRef::Of(*p);
  if (As<std::string>()) return TypeRef::Str();
  if (const Object* o = AsObject()) {
    return o->library.empty() ? TypeRef::System(o->class_name) : TypeRef::Class(o->class_name, o->library);
  }
  if (const Array* a = AsArray()) {
    switch (a->element.kind) {
      case TypeRef::Kind::String: return TypeRef::StringArray();
      case TypeRef::Kind::Object: return TypeRef::ObjectArray();
      case TypeRef::Kind::Primitive: return TypeRef::PrimitiveArray(a->element.primitive);
      // The element's name gains brackets and its library carries over: elements of Class
      // "ItemStat" give Class "ItemStat[]".
      case TypeRef::Kind::SystemClass: return TypeRef::System(a->element.class_name + "[]");
      case TypeRef::Kind::Class: return TypeRef::Class(a->element.class_name + "[]", a->element.library);
      default: return TypeRef::AnyObject();  // arrays of arrays are declared as object
    }
  }
  return TypeRef::AnyObject();
}

Object& Object::Add(std::string name, Value value) {
  // Inferred before the move below: a moved-from ObjectPtr is empty, so the member would be
  // declared as plain object.
  TypeRef type = value.InferType();
  members.push_back(Member{std::move(name), std::move(value), std::move(type)});
  return *this;
}

// The given type is stored as is, without comparing it to the value.
Object& Object::Add(std::string name, Value value, TypeRef type) {
  members.push_back(Member{std::move(name), std::move(value), std::move(type)});
  return *this;
}

// Linear scan in member order, so the first of two equal names wins. A later Add may reallocate
// members and leave the returned pointer dangling.
const Value* Object::Find(std::string_view name) const {
  for (const Member& m : members) {
    if (m.name == name) return &m.value;
  }
  return nullptr;
}

// Assigning through this pointer leaves the member's declared type as it was.
Value* Object::Find(std::string_view name) {
  for (Member& m : members) {
    if (m.name == name) return &m.value;
  }
  return nullptr;
}

}  // namespace engine::nrbf
