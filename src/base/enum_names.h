#pragma once
// Names of the game's enumerations. An enumeration has names when EnumNames<E> is specialised with its names in
// the order of its numbers (which start at 0); then ToString(value), EnumFromName<E>(text) and EnumCount<E> work
// for it, with no further code per enumeration.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumNames;  // specialised as { static constexpr std::array<std::string_view, N> names{...}; }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

// How many values the enumeration has.
template <NamedEnum E>
inline constexpr int EnumCount = static_cast<int>(EnumNames<E>::names.size());

// The value's name; a number outside the enumeration gives the empty text.
template <NamedEnum E>
constexpr std::string_view ToString(E value) {
  const int n = static_cast<int>(value);
  return n >= 0 && n < EnumCount<E> ? EnumNames<E>::names[static_cast<std::size_t>(n)] : std::string_view{};
}

// The value of a name (exact, case-sensitive); nothing for an unknown name.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view text) {
  for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
    if (EnumNames<E>::names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}
