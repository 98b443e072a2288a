#pragma once
// Fields keyed by their member's own name (fields.hpp). A header of its own, so that a class
// declaring its fields in a header needs only this beside its declaration of Fields.

/// Declares the field of the member `Class::member` under the member's own name:
/// ENGINE_FIELD(f, Ship::Speed) is f.Add("Speed", &Ship::Speed), and returns the Field.
#define ENGINE_FIELD(fields, ...) \
  (fields).Add(::Engine::detail::UnqualifiedName(#__VA_ARGS__), &__VA_ARGS__)

namespace Engine::detail {

/// "Speed" of "Ship::Speed" (or of "Speed"): a name without the scopes that qualify it.
constexpr const char* UnqualifiedName(const char* qualified) {
  const char* name = qualified;
  for (const char* c = qualified; *c; ++c)
    if (c[0] == ':' && c[1] == ':') name = c + 2;
  while (*name == ' ') ++name;
  return name;
}

}  // namespace Engine::detail
