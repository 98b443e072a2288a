#pragma once
// Designer-set fields. Each component (or record) declares its fields once:
//
//   static void DeclareFields(Engine::Fields<Ship>& f) {
//     ENGINE_FIELD(f, Ship::Speed).Min(0);
//     ENGINE_FIELD(f, Ship::Weapons);
//     f.Add("Aim", &Ship::_aim);
//   }
//
// ENGINE_FIELD keys a field by its member's own name ("Speed"); a key that differs from the
// member (a private `_aim` that files call "Aim") is given with Add.
//
// That one list drives loading, validation and defaults: a key the file leaves out keeps the
// member initialiser's value. Records the game stores (settings files) write themselves from the
// same list (Write) and read leniently (ReadKnown): stored_record.hpp. Bases meant to be derived
// from declare theirs as a template
// (`template <class C> static void DeclareFields(Engine::Fields<C>& f)`) so derived lists
// can call them. Supported member types: bool, integers, float, std::string, enums with an
// EnumInfo, Vector2/3, Rect, Color, records with DeclareFields, std::vector and std::optional
// of those,
// TemplateRef, GameObject* / Ref<GameObject> (object path), Ref<T> / T* to a component, and
// asset paths (SpritePath, FontPath, SoundPath, MusicPath: the file must exist, asset_path.hpp).
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/asset_path.hpp"
#include "engine/content/field_names.hpp"
#include "engine/content/load_context.hpp"
#include "engine/content/template.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {

class Component;
class GameObject;

struct EnumValue {
  const char* name;
  int value;
};
/// Specialise with `static constexpr EnumValue values[] = {{"None", 0}, ...};`.
template <class E>
struct EnumInfo;

template <class C>
class Fields;

// ---- reference helpers (implemented in fields.cpp) --------------------------------------------
namespace detail {
TemplateRef ReadTemplate(const Json& j, LoadContext& ctx, const std::string& ptr);
/// Checks or resolves an object path; `assign` receives the object when building.
void ReadObjectPath(const Json& j, LoadContext& ctx, const std::string& ptr,
                    std::function<void(GameObject*)> assign);
/// Checks or resolves a component reference: a path string (first component that converts) or
/// {"object": path, "component": TypeName}. `accepts` tests a component for the member's type.
void ReadComponentRef(const Json& j, LoadContext& ctx, const std::string& ptr,
                      std::function<bool(Component*)> accepts,
                      std::function<void(Component*)> assign);
const char* JsonTypeName(const Json& j);
/// Reports an asset path that names no file (checking only; building trusts the check).
void CheckAsset(AssetKind kind, const Json& j, LoadContext& ctx, const std::string& ptr);
}  // namespace detail

template <class T>
struct FieldCodec;

template <class T>
concept Record = requires(Fields<T>& f) {
  T::DeclareFields(f);
};

template <class T>
concept HasEnumInfo = std::is_enum_v<T> && requires {
  EnumInfo<T>::values;
};

template <class T>
void ReadValue(const Json& j, T& out, LoadContext& ctx, const std::string& ptr) {
  FieldCodec<T>::Read(j, out, ctx, ptr);
}

/// A member type a stored record can write back (numbers, flags, texts, enums, records, lists).
template <class T>
concept Writable = requires(const T& v, OrderedJson& out) {
  FieldCodec<T>::Write(v, out);
};

template <class C>
class Fields {
 public:
  struct Limits {
    std::optional<double> min, max;
    bool clamp = false;
    bool asNumber = false, asName = false;
  };
  struct Field {
    std::string name;
    std::function<void(C&, const Json&, LoadContext&, const std::string&)> read;
    /// Sets `out` to the member's value; empty for members no stored record holds (references).
    std::function<void(const C&, OrderedJson& out)> write;
    std::shared_ptr<Limits> limits = std::make_shared<Limits>();
    /// A number field (or a vector of numbers): only those honour Min and Max.
    bool number = false;
    bool enumeration = false;
    /// Smallest allowed value of a number field.
    Field& Min(double v) {
      assert(number && "Min on a field that is not a number would check nothing");
      limits->min = v;
      return *this;
    }
    /// Largest allowed value of a number field.
    Field& Max(double v) {
      assert(number && "Max on a field that is not a number would check nothing");
      limits->max = v;
      return *this;
    }
    /// A value past Min or Max is brought to it instead of being a problem.
    Field& Clamped() {
      assert(number && "only a number can be clamped");
      limits->clamp = true;
      return *this;
    }
    /// An enumeration kept as its number: only a number reads, and the number is written.
    Field& AsNumber() {
      assert(enumeration && "AsNumber on a field that is no enumeration");
      limits->asNumber = true;
      return *this;
    }
    /// An enumeration kept by its name: only a name reads (and the name is written).
    Field& AsName() {
      assert(enumeration && "AsName on a field that is no enumeration");
      limits->asName = true;
      return *this;
    }
  };

  template <class M, class B>
  requires std::is_base_of_v<B, C> Field& Add(const char* name, M B::*member) {
    auto& f = _fields.emplace_back();
    f.name = name;
    constexpr bool kVector = std::is_same_v<M, Vector2> || std::is_same_v<M, Vector3>;
    constexpr bool kNumber = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;
    f.number = kNumber || kVector;
    f.enumeration = std::is_enum_v<M>;
    f.read = [member, limits = f.limits](C& obj, const Json& j, LoadContext& ctx,
                                         const std::string& p) {
      M& slot = static_cast<B&>(obj).*member;
      if constexpr (std::is_enum_v<M>) {
        if (limits->asNumber && !j.is_number_integer())
          return ctx.Error(p,
                           std::string("expected a whole number, got ") + detail::JsonTypeName(j));
        if (limits->asName && !j.is_string())
          return ctx.Error(p, std::string("expected a name, got ") + detail::JsonTypeName(j));
      }
      if constexpr (!kNumber && !kVector) {
        ReadValue(j, slot, ctx, p);
      } else {
        // Read aside: a number that is refused, or out of its range, leaves the member as it was.
        M value = slot;
        const size_t before = ctx.ProblemCount();
        ReadValue(j, value, ctx, p);
        if (ctx.ProblemCount() != before) return;
        // A vector's limits hold for each of its coordinates.
        double low = 0, high = 0;
        if constexpr (std::is_same_v<M, Vector2>) {
          low = std::min(value.x, value.y), high = std::max(value.x, value.y);
        } else if constexpr (std::is_same_v<M, Vector3>) {
          low = std::min({value.x, value.y, value.z}), high = std::max({value.x, value.y, value.z});
        } else {
          low = high = double(value);
        }
        bool inside = true;
        if constexpr (kNumber) {
          if (limits->clamp) {
            if (limits->min && low < *limits->min) value = M(*limits->min);
            if (limits->max && high > *limits->max) value = M(*limits->max);
            low = high = double(value);
          }
        }
        if (limits->min && low < *limits->min) {
          ctx.Error(p, "value " + j.dump() + " is below the minimum " + Num(*limits->min));
          inside = false;
        }
        if (limits->max && high > *limits->max) {
          ctx.Error(p, "value " + j.dump() + " is above the maximum " + Num(*limits->max));
          inside = false;
        }
        if (inside) slot = value;
      }
    };
    if constexpr (Writable<M>) {
      f.write = [member, limits = f.limits](const C& obj, OrderedJson& out) {
        const M& value = static_cast<const B&>(obj).*member;
        if constexpr (std::is_enum_v<M>) {
          if (limits->asNumber) {
            out = static_cast<std::int64_t>(value);
            return;
          }
        }
        FieldCodec<M>::Write(value, out);
      };
    }
    return f;
  }

  /// Reads every key of `j` into `obj`; unknown keys and bad values are reported.
  void Read(C& obj, const Json& j, LoadContext& ctx, const std::string& ptr,
            std::initializer_list<const char*> skip = {}) const {
    if (!j.is_object()) {
      ctx.Error(ptr, std::string("expected an object, got ") + detail::JsonTypeName(j));
      return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool skipped = false;
      for (const char* s : skip) skipped = skipped || it.key() == s;
      if (skipped) continue;
      const Field* f = Find(it.key());
      std::string p = JsonPointer(ptr, it.key());
      if (!f) {
        ctx.Error(p, "unknown field \"" + it.key() + "\"");
        continue;
      }
      f->read(obj, it.value(), ctx, p);
    }
  }
  /// Reads the declared keys of `j` into `obj`, as a stored record is read: keys it does not
  /// declare are left for newer or older builds, and a value that does not read (or lies outside
  /// its range) is reported and keeps what `obj` held.
  void ReadKnown(C& obj, const Json& j, LoadContext& ctx, const std::string& ptr) const {
    if (!j.is_object()) {
      ctx.Error(ptr, std::string("expected an object, got ") + detail::JsonTypeName(j));
      return;
    }
    for (const Field& f : _fields)
      if (auto it = j.find(f.name); it != j.end()) {
        // Each member on its own: an earlier member's problem must not hide this one's.
        std::vector<std::string> problems;
        LoadContext own(ctx.file, problems);
        f.read(obj, *it, own, JsonPointer(ptr, f.name));
        for (const auto& problem : problems) ctx.Forward(problem);
      }
  }
  /// Every field of `obj` in declaration order, as one object.
  OrderedJson Write(const C& obj) const {
    OrderedJson out = OrderedJson::object();
    for (const Field& f : _fields) {
      assert(f.write && "a record that is written holds only writable members");
      f.write(obj, out[f.name]);
    }
    return out;
  }
  const Field* Find(const std::string& name) const {
    for (auto& f : _fields)
      if (f.name == name) return &f;
    return nullptr;
  }
  const std::vector<Field>& All() const { return _fields; }

  /// The field list of C, built once.
  static const Fields& Of() {
    static const Fields instance = [] {
      Fields f;
      C::DeclareFields(f);
      return f;
    }();
    return instance;
  }

 private:
  static std::string Num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::vector<Field> _fields;
};

// ---- codecs
// --------------------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_boolean())
      return ctx.Error(p, std::string("expected a boolean, got ") + detail::JsonTypeName(j));
    out = j.get<bool>();
  }
  static void Write(bool v, OrderedJson& out) { out = v; }
};

namespace detail {
void NumberOutOfRange(const Json& j, LoadContext& ctx, const std::string& p,
                      const std::string& range);
/// The float's shortest decimal form as a double, so 0.3f is written "0.3" and reads back as
/// the same float.
double ShortestDecimal(float value);

/// The one way from a JSON number to a field: a float must be finite and inside float's range;
/// an integer type takes a whole number (1 or 1.0) inside its own range. Anything else is
/// reported at `p` and leaves `out` as it was.
template <class T>
bool ReadNumber(const Json& j, T& out, LoadContext& ctx, const std::string& p) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) {
      ctx.Error(p, std::string("expected a number, got ") + JsonTypeName(j));
      return false;
    }
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<T>::max())) {
      NumberOutOfRange(j, ctx, p,
                       std::is_same_v<T, float> ? "beyond the range of a float"
                                                : "beyond the range of a double");
      return false;
    }
    out = T(d);
    return true;
  } else {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    const std::string range = "outside " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                              std::to_string(std::numeric_limits<T>::max());
    if (j.is_number_unsigned() || j.is_number_integer()) {
      const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                               : std::in_range<T>(j.get<std::int64_t>());
      if (!fits) {
        NumberOutOfRange(j, ctx, p, range);
        return false;
      }
      out = j.is_number_unsigned() ? T(j.get<std::uint64_t>()) : T(j.get<std::int64_t>());
      return true;
    }
    if (!j.is_number()) {
      ctx.Error(p, std::string("expected a whole number, got ") + JsonTypeName(j));
      return false;
    }
    const double d = j.get<double>();
    if (std::floor(d) != d) {
      ctx.Error(p, "expected a whole number, got " + j.dump());
      return false;
    }
    // 2^digits is exact in a double, so the bounds are exact too.
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (!(d >= (std::is_signed_v<T> ? -limit : 0.0) && d < limit)) {
      NumberOutOfRange(j, ctx, p, range);
      return false;
    }
    out = T(d);
    return true;
  }
}
}  // namespace detail

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static void Read(const Json& j, T& out, LoadContext& ctx, const std::string& p) {
    detail::ReadNumber(j, out, ctx, p);
  }
  static void Write(T v, OrderedJson& out) {
    if constexpr (std::is_same_v<T, float>)
      out = detail::ShortestDecimal(v);
    else
      out = v;
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_string())
      return ctx.Error(p, std::string("expected a string, got ") + detail::JsonTypeName(j));
    out = j.get<std::string>();
  }
  static void Write(const std::string& v, OrderedJson& out) { out = v; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static_assert(HasEnumInfo<E>, "an enum field needs an Engine::EnumInfo specialisation");
  static void Read(const Json& j, E& out, LoadContext& ctx, const std::string& p) {
    std::string allowed;
    // A number names a value only when it is one exactly (no wrapping of huge numbers).
    const bool isInt = j.is_number_unsigned()
                           ? std::in_range<int>(j.get<std::uint64_t>())
                           : j.is_number_integer() && std::in_range<int>(j.get<std::int64_t>());
    for (const EnumValue& v : EnumInfo<E>::values) {
      if ((j.is_string() && j.get<std::string>() == v.name) ||
          (isInt && j.get<std::int64_t>() == v.value)) {
        out = E(v.value);
        return;
      }
      allowed += std::string(allowed.empty() ? "" : ", ") + v.name;
    }
    ctx.Error(p, "bad enum value " + j.dump() + " (allowed: " + allowed + ")");
  }
  static void Write(E v, OrderedJson& out) {
    for (const EnumValue& e : EnumInfo<E>::values)
      if (e.value == int(v)) {
        out = e.name;
        return;
      }
    out = int(v);
  }
};

namespace detail {
template <size_t N>
bool ReadFloats(const Json& j, std::array<float, N>& out, size_t minCount,
                const std::array<const char*, N>& names, LoadContext& ctx, const std::string& p) {
  if (j.is_array()) {
    if (j.size() < minCount || j.size() > N) {
      ctx.Error(p, "expected " + std::to_string(minCount) +
                       (minCount == N ? "" : " to " + std::to_string(N)) + " numbers, got " +
                       std::to_string(j.size()));
      return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      if (!ReadNumber(j[i], out[i], ctx, JsonPointer(p, i))) return false;
    }
    return true;
  }
  if (j.is_object()) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      size_t k = 0;
      while (k < N && it.key() != names[k]) ++k;
      if (k == N) {
        ctx.Error(JsonPointer(p, it.key()), "unknown field \"" + it.key() + "\"");
        ok = false;
      } else if (!ReadNumber(*it, out[k], ctx, JsonPointer(p, it.key()))) {
        ok = false;
      }
    }
    return ok;
  }
  ctx.Error(p, std::string("expected an array of numbers, got ") + JsonTypeName(j));
  return false;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static void Read(const Json& j, Vector2& out, LoadContext& ctx, const std::string& p) {
    std::array<float, 2> v{out.x, out.y};
    if (detail::ReadFloats<2>(j, v, 2, {"x", "y"}, ctx, p)) out = {v[0], v[1]};
  }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(const Json& j, Vector3& out, LoadContext& ctx, const std::string& p) {
    std::array<float, 3> v{out.x, out.y, j.is_array() ? 0.0f : out.z};
    if (detail::ReadFloats<3>(j, v, 2, {"x", "y", "z"}, ctx, p)) out = {v[0], v[1], v[2]};
  }
};
template <>
struct FieldCodec<Rect> {
  static void Read(const Json& j, Rect& out, LoadContext& ctx, const std::string& p) {
    std::array<float, 4> v{out.x, out.y, out.width, out.height};
    if (detail::ReadFloats<4>(j, v, 4, {"x", "y", "width", "height"}, ctx, p))
      out = {v[0], v[1], v[2], v[3]};
  }
};
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, LoadContext& ctx, const std::string& p);
};

template <Record R>
struct FieldCodec<R> {
  static void Read(const Json& j, R& out, LoadContext& ctx, const std::string& p) {
    Fields<R>::Of().Read(out, j, ctx, p);
  }
  static void Write(const R& v, OrderedJson& out) { out = Fields<R>::Of().Write(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_array())
      return ctx.Error(p, std::string("expected an array, got ") + detail::JsonTypeName(j));
    // Sized once before reading, so references resolved later point at stable elements.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) ReadValue(j[i], out[i], ctx, JsonPointer(p, i));
  }
};

/// A key the file gives sets the value; a key it leaves out leaves none (the code tells "not
/// given" apart from any value).
template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(const Json& j, std::optional<T>& out, LoadContext& ctx, const std::string& p) {
    T value{};
    ReadValue(j, value, ctx, p);
    out = value;
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(const Json& j, TemplateRef& out, LoadContext& ctx, const std::string& p) {
    out = detail::ReadTemplate(j, ctx, p);
  }
};

template <AssetKind K>
struct FieldCodec<AssetPath<K>> {
  static void Read(const Json& j, AssetPath<K>& out, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
      out = {};
      return;
    }
    if (!j.is_string())
      return ctx.Error(p, std::string("expected an asset path, got ") + detail::JsonTypeName(j));
    if (!ctx.building) detail::CheckAsset(K, j, ctx, p);
    out = j.get<std::string>();
  }
};

template <>
struct FieldCodec<GameObject*> {
  static void Read(const Json& j, GameObject*& out, LoadContext& ctx, const std::string& p) {
    detail::ReadObjectPath(j, ctx, p, [&out](GameObject* o) { out = o; });
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& out, LoadContext& ctx, const std::string& p) {
    if constexpr (std::is_same_v<T, GameObject>) {
      detail::ReadObjectPath(j, ctx, p, [&out](GameObject* o) { out = o; });
    } else {
      detail::ReadComponentRef(
          j, ctx, p, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
          [&out](Component* c) { out = dynamic_cast<T*>(c); });
    }
  }
};

template <class T>
requires(std::is_polymorphic_v<T> && !std::is_same_v<T, GameObject>) struct FieldCodec<T*> {
  static void Read(const Json& j, T*& out, LoadContext& ctx, const std::string& p) {
    detail::ReadComponentRef(
        j, ctx, p, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
        [&out](Component* c) { out = dynamic_cast<T*>(c); });
  }
};

}  // namespace Engine
