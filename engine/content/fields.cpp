/*
 * Reads the JSON fields that need more than a plain value: templates, assets, object and component
 * references, and colours. Problems go to the LoadContext with the JSON pointer of the field, and
 * the reader returns without assigning. References work in two modes: while not building, they are
 * checked against the described objects of the file; while building, they are queued as fixups,
 * which look up the live object when they are run.
 */
#include "engine/content/fields.hpp"

#include "engine/content/content_source.hpp"
#include "engine/core/std_compat.hpp"

namespace Engine {
namespace detail {
namespace {

// Walks the description tree one name at a time and returns null as soon as a part is missing.
// "Ship/Gun" looks for Ship among the roots, then Gun among its children; with relativeToFirstRoot
// the search starts at the first root's children, and "." is that root itself. Among siblings of
// the same name the first wins.
const ObjectDesc* FindDesc(const LoadContext& ctx, const std::string& path) {
  if (!ctx.descRoots || ctx.descRoots->empty()) return nullptr;
  std::string_view rest = path;
  const std::vector<ObjectDesc>* level = ctx.descRoots;
  const ObjectDesc* at = nullptr;
  if (ctx.relativeToFirstRoot) {
    at = &ctx.descRoots->front();
    if (rest == ".") return at;
    level = &at->children;
  }
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    at = nullptr;
    for (const ObjectDesc& d : *level)
      if (d.name == name) {
        at = &d;
        break;
      }
    if (!at) return nullptr;
    level = &at->children;
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return at;
}

bool ReadPath(const Json& j, LoadContext& ctx, const std::string& ptr, std::string& path) {
  if (!j.is_string()) {
    ctx.Error(ptr, std::string("expected an object path, got ") + JsonTypeName(j));
    return false;
  }
  path = j.get<std::string>();
  if (path.empty()) {
    ctx.Error(ptr, "empty object path");
    return false;
  }
  return true;
}

}  // namespace

const char* JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    default: return "an unknown value";
  }
}

TemplateRef ReadTemplate(const Json& j, LoadContext& ctx, const std::string& ptr) {
  // Null means no template and is not an error.
  if (j.is_null()) return {};
  if (!j.is_string()) {
    ctx.Error(ptr, std::string("expected a template path, got ") + JsonTypeName(j));
    return {};
  }
  if (!ctx.content) {
    ctx.Error(ptr, "a template cannot be named here");
    return {};
  }
  std::vector<std::string> errors;
  auto t = ctx.content->UseTemplate(j.get<std::string>(), ptr, errors);
  if (!t) {
    // The general message comes first, then the template's own problems, forwarded as they were
    // reported.
    ctx.Error(ptr, "template \"" + j.get<std::string>() + "\" cannot be used");
    for (auto& e : errors) ctx.Forward(e);
    return {};
  }
  return TemplateRef(t);
}

// Widening a float directly shows its rounding: 0.1f becomes 0.10000000149. Going through the
// shortest text that gives the same float back yields 0.1 instead. Infinities and NaN are returned
// as they are.
double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char buffer[32];
  auto end = Compat::ToChars(buffer, buffer + sizeof buffer, value).ptr;
  double result = value;
  Compat::FromChars(buffer, end, result);
  return result;
}

void NumberOutOfRange(const Json& j, LoadContext& ctx, const std::string& p,
                      const std::string& range) {
  ctx.Error(p, "number out of range: " + j.dump() + " is " + range);
}

// The value must already be known to be a string, since get throws on other types.
void CheckAsset(AssetKind kind, const Json& j, LoadContext& ctx, const std::string& ptr) {
  std::string problem = ctx.content ? ctx.content->AssetProblem(kind, j.get<std::string>())
                                    : "an asset cannot be named here";
  if (!problem.empty()) ctx.Error(ptr, problem);
}

void ReadObjectPath(const Json& j, LoadContext& ctx, const std::string& ptr,
                    std::function<void(GameObject*)> assign) {
  if (j.is_null()) return;
  std::string path;
  if (!ReadPath(j, ctx, ptr, path)) return;
  if (!ctx.building) {
    if (!FindDesc(ctx, path)) ctx.Error(ptr, "no object \"" + path + "\" in this file");
    return;
  }
  // The lambda holds ctx by reference, so the context must outlive its fixups; path and assign are
  // copied because the caller's may be gone by then. The result of findObject is passed on
  // unchecked, so assign has to cope with whatever it returns.
  ctx.fixups.push_back([&ctx, path, assign] { assign(ctx.findObject(path)); });
}

// Takes either a plain path or an object such as {"object": "Ship/Gun", "component": "Weapon"}.
// The plain form leaves typeName empty, so the choice rests on accepts alone. Null leaves the
// target untouched.
void ReadComponentRef(const Json& j, LoadContext& ctx, const std::string& ptr,
                      std::function<bool(Component*)> accepts,
                      std::function<void(Component*)> assign) {
  if (j.is_null()) return;
  std::string path, typeName;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "object") {
        if (!ReadPath(*it, ctx, JsonPointer(ptr, "object"), path)) return;
      } else if (it.key() == "component") {
        if (!it->is_string()) {
          ctx.Error(JsonPointer(ptr, "component"), "expected a component type name");
          return;
        }
        typeName = it->get<std::string>();
      } else {
        ctx.Error(JsonPointer(ptr, it.key()), "unknown field \"" + it.key() + "\"");
        return;
      }
    }
    // ReadPath already refuses an empty string, so an empty path here means the "object" key was
    // absent. The check waits for the end of the loop because the keys may come in either order.
    if (path.empty()) {
      ctx.Error(ptr, "a component reference needs \"object\"");
      return;
    }
  } else if (!ReadPath(j, ctx, ptr, path)) {
    return;
  }
  if (!ctx.building) {
    const ObjectDesc* d = FindDesc(ctx, path);
    if (!d) {
      ctx.Error(ptr, "no object \"" + path + "\" in this file");
      return;
    }
    if (ctx.describedComponentFits)
      for (const ComponentDesc& c : d->components)
        if (ctx.describedComponentFits(c, typeName, accepts)) return;
    ctx.Error(ptr, "object \"" + path + "\" has no " +
                       (typeName.empty() ? std::string("component of the needed type")
                                         : "suitable component \"" + typeName + "\""));
    return;
  }
  ctx.fixups.push_back([&ctx, path, typeName, accepts, assign] {
    // Unlike an object reference, assign is called only when a component was found.
    if (Component* c = ctx.findComponent(path, typeName, accepts)) assign(c);
  });
}

}  // namespace detail

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx, const std::string& p) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1, so the six-digit form is opaque: "#ff8000" gives 1, 0.502, 0 and 1.
      float ch[4] = {1, 1, 1, 1};
      bool ok = true;
      for (size_t k = 0; k < (s.size() - 1) / 2; ++k) {
        int hi = hex(s[1 + 2 * k]), lo = hex(s[2 + 2 * k]);
        // A bad digit comes back as -1 and clears ok; the channels are gathered in ch first, so
        // out keeps its old colour on failure.
        ok = ok && hi >= 0 && lo >= 0;
        ch[k] = float(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        out = {ch[0], ch[1], ch[2], ch[3]};
        return;
      }
    }
    return ctx.Error(p, "expected a colour like \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
  }
  // Alpha starts at 1 here too, not at the alpha out already has.
  std::array<float, 4> v{out.r, out.g, out.b, 1.0f};
  if (detail::ReadFloats<4>(j, v, 3, {"r", "g", "b", "a"}, ctx, p)) out = {v[0], v[1], v[2], v[3]};
}

}  // namespace Engine
