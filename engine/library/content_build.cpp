// Checked descriptions (templates, scenes) built into live objects: their references resolved
// through the build's scope, copies of a built part, and the lifecycle started once a tree stands.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/library/build_scope.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {

// ---- building -------------------------------------------------------------------------------

GameObject* FindBuilt(const std::vector<GameObject*>& roots, bool relativeToFirst,
                      const std::string& path) {
  // roots.front() below needs at least one root, so an empty list ends here.
  if (roots.empty()) return nullptr;
  if (relativeToFirst) {
    if (path == ".") return roots.front();
    Transform* t = roots.front()->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // A scene path starts with a root's name: "Ship/Gun/Muzzle" looks for a root "Ship" and then for
  // "Gun/Muzzle" under it. Without a slash the whole path is the name.
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots)
    if (r->name == first) {
      if (slash == std::string::npos) return r;
      Transform* t = r->transform().Find(std::string_view(path).substr(slash + 1));
      if (t) return &t->gameObject();
    }
  return nullptr;
}

// The component of `o` a reference names: the first that `accepts`, of `typeName` when given.
Component* FirstAccepted(GameObject* o, const std::string& typeName,
                         const std::function<bool(Component*)>& accepts) {
  if (!o) return nullptr;
  for (auto& c : o->Components())
    if ((typeName.empty() || c->TypeName() == typeName) && accepts(c.get())) return c.get();
  return nullptr;
}

// Declared ahead because the build functions call each other: an object based on a template builds
// that template's tree, whose objects may have a base of their own.
GameObject* BuildTemplateTree(World& world, const TemplateRef& t);

GameObject* BuildObject(World& world, const ObjectDesc& d, Transform* parent, LoadContext& ctx,
                        const std::shared_ptr<const BuildScope>& scope) {
  GameObject* o;
  if (d.base) {
    // The template's tree is complete here, its own references resolved in its own scope; what
    // follows lays this description over its root.
    o = BuildTemplateTree(world, d.base);
    // The name "GameObject" counts as not given, so the template root keeps its own.
    if (d.name != "GameObject") o->name = d.name;
  } else {
    o = world.CreateObjectForBuild(d.name);
  }
  // Replaces the inner scope on a template's root, so that InstantiateCopy rebuilds this instance
  // with its overrides; the objects the template put below that root keep the template's scope.
  o->buildScope = scope;
  o->buildDesc = scope ? &d : nullptr;  // a description nobody keeps alive is not recorded
  if (parent) o->transform().SetParent(parent, false);
  if (!d.tag.empty()) o->tag = d.tag;
  // For a template instance "Default" leaves the template's layer alone. A negative index, the
  // answer for an unknown name, becomes layer 0.
  if (!d.base || d.layer != "Default")
    o->layer = std::max(0, ContentLibrary::Current().layerIndex(d.layer));
  // The has flags tell a given value from a missing one: an instance with position 0,0,0 overrides
  // its template's position, one without the field keeps it.
  if (!d.base || d.hasPosition) o->transform().localPosition(d.position);
  if (!d.base || d.hasRotation) o->transform().localEulerAngles(d.rotation);
  if (!d.base || d.hasScale) o->transform().localScale(d.scale);
  if (!d.active) o->SetActive(false);
  for (const ComponentDesc& c : d.components) {
    // These add to the components a base template brought. The type name has to be set, since
    // FirstAccepted compares it when a reference asks for a type.
    Component* comp = o->Attach(c.type->create());
    comp->SetTypeName(c.type->name);
    c.type->read(*comp, c.fields, ctx, c.pointer);
  }
  for (const ObjectDesc& child : d.children) BuildObject(world, child, &o->transform(), ctx, scope);
  return o;
}

// Builds `d` as one root in `scope`, without running lifecycle steps; references are resolved
// through the scope once the tree stands.
GameObject* BuildRoot(World& world, const ObjectDesc& d, const std::shared_ptr<BuildScope>& scope) {
  std::vector<std::string> errors;
  LoadContext ctx(ContentLibrary::Current(), scope->file, errors);
  ctx.building = true;
  ctx.relativeToFirstRoot = scope->relativeToFirstRoot;
  ctx.findObject = [scope](const std::string& p) { return scope->Find(p); };
  ctx.findComponent = [scope](const std::string& p, const std::string& typeName,
                              const std::function<bool(Component*)>& accepts) {
    return FirstAccepted(scope->Find(p), typeName, accepts);
  };
  GameObject* root = BuildObject(world, d, nullptr, ctx, scope);
  // Has to precede the fixups: BuildScope::Find searches these roots, and with none in place it
  // would return nullptr for a path inside this build.
  scope->roots.emplace_back(root);
  for (auto& f : ctx.fixups) f();
  for (auto& e : errors) Log::Error(e);  // checked at load: only a bug lands here
  return root;
}

// Each call makes a new scope, so two instances of one template resolve their paths among their
// own objects. keepAlive holds the template, because buildDesc points into its root description.
GameObject* BuildTemplateTree(World& world, const TemplateRef& t) {
  auto scope = std::make_shared<BuildScope>();
  scope->keepAlive = t.Shared();
  scope->file = t->file;
  return BuildRoot(world, t->root, scope);
}

// Walks up from `to` and puts each name in front: Muzzle under Gun under `from` gives
// "Gun/Muzzle". `from` itself gives ".", and an object not below it gives "" once the walk passes
// the top.
std::string RelativePath(const GameObject& from, const GameObject& to) {
  std::string path;
  for (const Transform* t = &to.transform(); t != &from.transform(); t = t->parent()) {
    if (!t) return {};
    path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
  }
  return path.empty() ? "." : path;
}

}  // namespace

// ---- build scopes ----------------------------------------------------------------------------

GameObject* BuildScope::Find(const std::string& path) const {
  if (!subtreePath.empty()) {
    GameObject* copy = roots.empty() ? nullptr : roots.front().Get();
    std::string_view rest;
    // With subtreePath "Gun", the path "Gun" becomes ".", "Gun/Muzzle" becomes "Muzzle", and
    // "Gunner" goes to `outer` because of the slash test. A subtreePath of "." means the build's
    // root was copied, so the path is used unchanged.
    if (subtreePath == "." || path == subtreePath) {
      rest = subtreePath == "." ? std::string_view(path) : std::string_view(".");
    } else if (path.size() > subtreePath.size() && path.starts_with(subtreePath) &&
               path[subtreePath.size()] == '/') {
      rest = std::string_view(path).substr(subtreePath.size() + 1);
    } else {
      return outer ? outer->Find(path) : nullptr;
    }
    if (!copy || rest == ".") return copy;
    Transform* t = copy->transform().Find(rest);
    return t ? &t->gameObject() : nullptr;
  }
  std::vector<GameObject*> live;
  for (const Ref<GameObject>& r : roots)
    if (r) live.push_back(r.Get());
  return FindBuilt(live, relativeToFirstRoot, path);
}

std::string BuildScope::PathOf(const GameObject& object) const {
  if (roots.empty() || !roots.front()) return {};
  // Find's mapping in reverse: Muzzle in a copy of "Gun" gives "Gun/Muzzle", whatever the copy
  // itself is called now.
  if (!subtreePath.empty()) {
    std::string rest = RelativePath(*roots.front(), object);
    if (rest.empty()) return {};
    if (rest == ".") return subtreePath;
    return subtreePath == "." ? rest : subtreePath + "/" + rest;
  }
  if (relativeToFirstRoot) return RelativePath(*roots.front(), object);
  for (const Ref<GameObject>& r : roots) {
    if (!r) continue;
    std::string rest = RelativePath(*r, object);
    if (!rest.empty()) return rest == "." ? r->name : r->name + "/" + rest;
  }
  return {};
}

// ---- instantiation ----------------------------------------------------------------------------

GameObject* Instantiate(const TemplateRef& t, Transform* parent) {
  if (!t) return nullptr;
  World& world = World::Current();
  GameObject* root = BuildTemplateTree(world, t);
  // Parented before FinishBuild, so the lifecycle starts with the object in its place.
  if (parent) root->transform().SetParent(parent, false);
  world.FinishBuild(*root);
  return root;
}

GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  if (!t) return nullptr;
  World& world = World::Current();
  GameObject* root = BuildTemplateTree(world, t);
  if (parent) root->transform().SetParent(parent, false);
  root->transform().position(position);
  root->transform().rotation(rotation);
  world.FinishBuild(*root);
  return root;
}

namespace {

// Objects record their scope only when `keepAlive` holds the scene's descriptions.
void BuildSceneObjects(World& world, const SceneFile& scene,
                       std::shared_ptr<const SceneFile> keepAlive) {
  std::vector<std::string> errors;
  LoadContext ctx(ContentLibrary::Current(), scene.path, errors);
  ctx.building = true;
  auto scope = std::make_shared<BuildScope>();
  scope->keepAlive = keepAlive;
  scope->file = scene.path;
  scope->relativeToFirstRoot = false;
  ctx.findObject = [scope](const std::string& p) { return scope->Find(p); };
  ctx.findComponent = [scope](const std::string& p, const std::string& typeName,
                              const std::function<bool(Component*)>& accepts) {
    return FirstAccepted(scope->Find(p), typeName, accepts);
  };
  // References are resolved through the scope either way. Without keepAlive the scene's own
  // objects get neither scope nor buildDesc, and InstantiateCopy returns nullptr for them.
  std::shared_ptr<const BuildScope> recorded = keepAlive ? scope : nullptr;
  for (const ObjectDesc& d : scene.roots)
    scope->roots.emplace_back(BuildObject(world, d, nullptr, ctx, recorded));
  // All roots stand by now, so a reference in the first root can name an object in the last.
  for (auto& f : ctx.fixups) f();
  for (auto& e : errors) Log::Error(e);
  for (const Ref<GameObject>& r : scope->roots)
    if (r) world.FinishBuild(*r);
}

}  // namespace

// The caller's scene may end right after this call, so its objects must not keep pointers into it.
void BuildScene(World& world, const SceneFile& scene) { BuildSceneObjects(world, scene, nullptr); }

void BuildScene(World& world, const std::shared_ptr<const SceneFile>& scene) {
  BuildSceneObjects(world, *scene, scene);
}

// Rebuilds the object from its description, so component fields and children start as the file has
// them, not as they are now. Returns nullptr for an object without a recorded description, which
// callers have to expect.
GameObject* InstantiateCopy(const GameObject& original, Transform* parent) {
  const std::shared_ptr<const BuildScope>& from = original.buildScope;
  if (!from || !original.buildDesc) return nullptr;
  const std::string path = from->PathOf(original);
  if (path.empty()) return nullptr;  // moved out of its build: its references cannot be mapped
  auto scope = std::make_shared<BuildScope>();
  scope->keepAlive = from->keepAlive;
  scope->file = from->file;
  scope->relativeToFirstRoot = from->relativeToFirstRoot;
  // When the Gun of a ship is copied, a reference to "Gun/Muzzle" finds the copy's own Muzzle, and
  // one to "Hull" finds the original ship's Hull through `outer`.
  scope->subtreePath = path;
  scope->outer = from;
  World& world = World::Current();
  GameObject* copy = BuildRoot(world, *original.buildDesc, scope);
  // The live object's place, name and switch, not the description's.
  copy->name = original.name;
  copy->tag = original.tag;
  copy->layer = original.layer;
  if (parent) copy->transform().SetParent(parent, false);
  copy->transform().position(original.transform().position());
  copy->transform().rotation(original.transform().rotation());
  copy->transform().localScale(original.transform().localScale());
  if (copy->activeSelf() != original.activeSelf()) copy->SetActive(original.activeSelf());
  world.FinishBuild(*copy);
  return copy;
}

}  // namespace Engine
