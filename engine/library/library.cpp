/*
 * Reads JSON content from memory or disk and turns it into checked descriptions, from which live
 * objects are built later. Text goes through ParseJsonText, then ParseObject makes the description
 * tree, and CheckComponents tries each component's fields on a throw-away instance. Templates are
 * cached, failures included, and can load one another: _loading holds the chain being read, and
 * the outermost load finishes the batch. Scenes are read anew on each call. Problems are added to
 * the caller's error list, and a template or scene with errors comes back as nullptr.
 */
#include "engine/library/library.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/audio_assets.hpp"
#include "engine/content/content_path.hpp"
#include "engine/content/json_text.hpp"
#include "engine/core/log.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {

// 8 << 20 is 8,388,608 bytes. The limit is for files on disk; text given through AddFile is not
// measured.
constexpr size_t kMaxFileBytes = 8u << 20;
// Templates naming templates naming templates... while they are read (any use, not only
// instancing); far beyond what content needs, well inside the stack.
constexpr size_t kMaxTemplateNesting = 32;

void ParseObject(const Json& j, const std::string& ptr, LoadContext& ctx, ObjectDesc& out);

// A component reference is checked by making the described type once and asking the reference.
bool DescribedComponentFits(const ComponentDesc& c, const std::string& typeName,
                            const std::function<bool(Component*)>& accepts) {
  // An empty typeName lets any type through to `accepts`, which needs a real component to judge,
  // hence the instance made next. Its fields stay unread, as only the type matters here.
  if (!c.type || (!typeName.empty() && c.type->name != typeName)) return false;
  auto scratch = c.type->create();
  return accepts(scratch.get());
}

// A bad entry is reported and skipped, so one pass shows the problems of the whole array.
void ParseComponents(const Json& j, const std::string& ptr, LoadContext& ctx, ObjectDesc& out) {
  if (!j.is_array())
    return ctx.Error(ptr, std::string("expected an array, got ") + detail::JsonTypeName(j));
  for (size_t i = 0; i < j.size(); ++i) {
    std::string p = JsonPointer(ptr, i);
    const Json& c = j[i];
    if (!c.is_object()) {
      ctx.Error(p, std::string("expected a component object, got ") + detail::JsonTypeName(c));
      continue;
    }
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      ctx.Error(p, "a component needs a \"type\" name");
      continue;
    }
    const ComponentType* t = ComponentRegistry::Instance().Find(type->get<std::string>());
    if (!t) {
      ctx.Error(JsonPointer(p, "type"),
                "unknown component type \"" + type->get<std::string>() + "\"");
      continue;
    }
    // The fields stay JSON, "type" included: CheckComponents reads them once as a test, and
    // BuildObject reads them again for each object it builds.
    out.components.push_back({t, c, p});
  }
}

void ParseObject(const Json& j, const std::string& ptr, LoadContext& ctx, ObjectDesc& out) {
  out.pointer = ptr;
  if (!j.is_object())
    return ctx.Error(ptr, std::string("expected an object, got ") + detail::JsonTypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    std::string p = JsonPointer(ptr, k);
    const Json& v = *it;
    if (k == "name") {
      ReadValue(v, out.name, ctx, p);
    } else if (k == "tag") {
      ReadValue(v, out.tag, ctx, p);
    } else if (k == "layer") {
      // The layer check is limited to strings, so a value of the wrong type is left to ReadValue
      // and gets no second message about an unknown layer.
      ReadValue(v, out.layer, ctx, p);
      // Only the library parses objects, so the content source of `ctx` is the library itself.
      if (v.is_string() && static_cast<ContentLibrary*>(ctx.content)->layerIndex(out.layer) < 0)
        ctx.Error(p, "unknown layer \"" + out.layer + "\"");
    } else if (k == "active") {
      ReadValue(v, out.active, ctx, p);
    } else if (k == "position") {
      ReadValue(v, out.position, ctx, p);
      // Set even when the value equals the default, because BuildObject lets an instance override
      // its template only where the flag is on.
      out.hasPosition = true;
    } else if (k == "rotation") {
      // A plain number is a turn about z: 90 becomes 0,0,90. Other values are read as a full
      // vector.
      float z = 0;
      if (v.is_number()) {
        if (detail::ReadNumber(v, z, ctx, p)) out.rotation = {0, 0, z};
      } else {
        ReadValue(v, out.rotation, ctx, p);
      }
      out.hasRotation = true;
    } else if (k == "scale") {
      ReadValue(v, out.scale, ctx, p);
      out.hasScale = true;
    } else if (k == "template") {
      // Loading nests here: the named template is itself read and checked before this object goes
      // on, unless it is cached already.
      out.base = detail::ReadTemplate(v, ctx, p);
    } else if (k == "components") {
      ParseComponents(v, p, ctx, out);
    } else if (k == "children") {
      if (!v.is_array()) {
        ctx.Error(p, std::string("expected an array, got ") + detail::JsonTypeName(v));
        continue;
      }
      // Sized once, so each child is parsed straight into its slot and a faulty child does not
      // shift the ones after it.
      out.children.resize(v.size());
      for (size_t i = 0; i < v.size(); ++i)
        ParseObject(v[i], JsonPointer(p, i), ctx, out.children[i]);
    } else {
      ctx.Error(p, "unknown field \"" + k + "\"");
    }
  }
}

// Reads every component's fields into a throw-away instance: this is where field types, enum
// values and references are checked.
void CheckComponents(const ObjectDesc& d, LoadContext& ctx) {
  for (size_t i = 0; i < d.components.size(); ++i) {
    const ComponentDesc& c = d.components[i];
    // Looks at earlier entries only: of three equal components the second and third are reported,
    // the first is not.
    if (c.type->onePerObject &&
        std::any_of(d.components.begin(), d.components.begin() + long(i),
                    [&c](const ComponentDesc& o) { return o.type == c.type; }))
      ctx.Error(c.pointer, "a second " + c.type->name + " on one object: it takes one");
    if (c.type->checkBeside) c.type->checkBeside(c.fields, d.components, ctx, c.pointer);
    // No live objects exist yet, so references are checked against ctx.descRoots with
    // ctx.describedComponentFits; the caller sets both before coming here.
    auto scratch = c.type->create();
    c.type->read(*scratch, c.fields, ctx, c.pointer);
  }
  for (const ObjectDesc& child : d.children) CheckComponents(child, ctx);
}

}  // namespace

// ---- TemplateRef ------------------------------------------------------------------------------

// ---- ContentLibrary ---------------------------------------------------------------------------

ContentLibrary::ContentLibrary(std::filesystem::path root) : _root(std::move(root)) {
  // Stands until another function is assigned: "Default" is layer 0, and -1 marks a name as
  // unknown, which ParseObject reports.
  layerIndex = [](const std::string& name) { return name == "Default" ? 0 : -1; };
}

ContentLibrary::~ContentLibrary() = default;

// The cast is unchecked, so the current ContentSource has to be a ContentLibrary.
ContentLibrary& ContentLibrary::Current() {
  return static_cast<ContentLibrary&>(ContentSource::Current());
}
bool ContentLibrary::HasCurrent() { return ContentSource::HasCurrent(); }

// New text makes both an earlier success and an earlier failure outdated; dropping them lets the
// next LoadTemplate read this path again.
void ContentLibrary::AddFile(const std::string& contentPath, std::string text) {
  _memoryFiles[contentPath] = std::move(text);
  _templates.erase(contentPath);
  _failedTemplates.erase(contentPath);
}

// Objects already built are not affected, since their build scope keeps the template it came from.
void ContentLibrary::ForgetTemplates() {
  _templates.clear();
  _failedTemplates.clear();
}

// Errors go to `ec` instead of being thrown, so a missing folder gives an empty list.
std::vector<std::filesystem::path> ContentLibrary::ContentFiles() const {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(_root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is not specified; sorting gives the same order on each run.
  std::sort(files.begin(), files.end());
  return files;
}

// With the root "content", the file "content/templates/ships/arrow.json" becomes
// "templates/ships/arrow".
std::string ContentLibrary::ContentPathOf(const std::filesystem::path& file) const {
  std::error_code ec;
  auto rel = std::filesystem::relative(std::filesystem::absolute(file, ec),
                                       std::filesystem::absolute(_root, ec), ec);
  std::string s = rel.generic_string();
  if (ec) return {};
  if (s.size() > 5 && s.ends_with(".json")) s.resize(s.size() - 5);
  // The one content-path rule: a file outside the folder (or named so) has no content path.
  return IsContentPath(s) ? s : std::string();
}

bool ContentLibrary::ReadText(const std::string& contentPath, const std::filesystem::path& file,
                              std::string& text, std::vector<std::string>& errors,
                              const std::string& shownName) {
  // Memory comes before disk, so AddFile can stand in for a file. An empty path means a file
  // outside the folder and is looked up on disk only.
  if (auto it = _memoryFiles.find(contentPath); !contentPath.empty() && it != _memoryFiles.end()) {
    text = it->second;
    return true;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    errors.push_back(shownName + ": /: file not found");
    return false;
  }
  // Checked before reading, to avoid loading a huge file. If the size cannot be found, file_size
  // returns the largest value, and the file is refused here as well.
  if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
    errors.push_back(shownName + ": /: file is larger than " + std::to_string(kMaxFileBytes) +
                     " bytes");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  // Catches a file that did not open. An empty file passes and gives empty text, because copying
  // nothing marks `ss` as failed, not `in`.
  if (!in.good() && !in.eof()) {
    errors.push_back(shownName + ": /: cannot read the file");
    return false;
  }
  text = ss.str();
  return true;
}

std::shared_ptr<const Template> ContentLibrary::LoadTemplate(const std::string& path,
                                                             std::vector<std::string>& errors) {
  // The entry may be a template still being read: when A names B and B names A, B gets the
  // unfinished A here instead of looping.
  if (auto it = _templates.find(path); it != _templates.end()) return it->second;
  // The stored errors are repeated, so each user of a broken template learns why it failed.
  if (auto it = _failedTemplates.find(path); it != _failedTemplates.end()) {
    errors.insert(errors.end(), it->second.begin(), it->second.end());
    return nullptr;
  }
  std::string shown = path + ".json";
  if (!IsContentPath(path)) {
    errors.push_back(shown +
                     ": /: a template path names a file inside the content folder, like "
                     "\"templates/ships/arrow\"");
    return nullptr;  // not cached: the name itself is the problem
  }
  // Reading a template reads the templates it names, recursively: bound the stack.
  if (_loading.size() >= kMaxTemplateNesting) {
    // With 32 templates in _loading the next one is refused. The message lists the chain from the
    // outermost down to this path.
    std::string chain;
    for (const std::string& p : _loading) chain += p + " -> ";
    errors.push_back(shown + ": /: templates name templates more than " +
                     std::to_string(kMaxTemplateNesting) + " deep: " + chain + path);
    return nullptr;  // not cached: it depends on the way here
  }
  // Kept apart from the caller's list, so that exactly this template's errors can be stored with
  // its failure.
  std::vector<std::string> own;
  std::string text;
  auto t = std::make_shared<Template>();
  t->path = path;
  t->file = shown;
  if (ReadText(path, _root / (path + ".json"), text, own, shown)) {
    // Registered before its references are read, so a template may refer to itself.
    _templates[path] = t;
    _loading.push_back(path);
    LoadContext ctx(*this, shown, own);
    Json j;
    if (ParseJsonText(text, j, ctx)) {
      ParseObject(j, "", ctx, t->root);
      // References are looked up in a list of roots; a template has one, copied here once it is
      // fully parsed.
      std::vector<ObjectDesc> roots{t->root};
      ctx.descRoots = &roots;
      ctx.describedComponentFits = &DescribedComponentFits;
      ctx.relativeToFirstRoot = true;
      CheckComponents(t->root, ctx);
    }
    // Popped only after CheckComponents, since component fields may name templates too and those
    // count towards the nesting. A text that does not parse also reaches this line, which keeps
    // the chain balanced.
    _loading.pop_back();
  }
  _batch.push_back(path);
  if (!own.empty()) FailTemplate(path, own);
  // Another template is still being read, so this load was nested in it. The batch stays open, and
  // only this template's own errors decide the answer for now.
  if (!_loading.empty()) {
    if (own.empty()) return t;
    errors.insert(errors.end(), own.begin(), own.end());
    return nullptr;
  }
  FinishTemplateBatch();
  // Looked up again after the batch is finished, because a template without errors of its own may
  // be listed as failed by now.
  if (auto it = _failedTemplates.find(path); it != _failedTemplates.end()) {
    errors.insert(errors.end(), it->second.begin(), it->second.end());
    return nullptr;
  }
  return t;
}

std::shared_ptr<const SceneFile> ContentLibrary::LoadScene(const std::string& pathOrFile,
                                                           std::vector<std::string>& errors) {
  // The list may already hold earlier errors: with 3 on entry, only a size other than 3 at the end
  // fails this scene.
  size_t start = errors.size();
  std::filesystem::path file;
  std::string contentPath, shown;
  // The ending decides: with ".json" the text is a file path and may lie outside the folder,
  // otherwise it is a content path below the root.
  if (pathOrFile.ends_with(".json")) {
    file = pathOrFile;
    contentPath = ContentPathOf(file);
    shown = pathOrFile;
  } else {
    if (!IsContentPath(pathOrFile)) {
      errors.push_back(pathOrFile + ": /: not a scene inside the content folder");
      return nullptr;
    }
    contentPath = pathOrFile;
    file = _root / (pathOrFile + ".json");
    shown = pathOrFile + ".json";
  }
  std::string text;
  if (!ReadText(contentPath, file, text, errors, shown)) return nullptr;
  auto scene = std::make_shared<SceneFile>();
  scene->path = contentPath.empty() ? pathOrFile : contentPath;
  LoadContext ctx(*this, shown, errors);
  Json j;
  if (!ParseJsonText(text, j, ctx)) return nullptr;
  if (!j.is_object()) {
    ctx.Error("", "a scene is an object with \"objects\"");
    return nullptr;
  }
  // "objects" is the one field allowed. A scene without it is accepted and has no roots.
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string p = JsonPointer("", it.key());
    if (it.key() != "objects") {
      ctx.Error(p, "unknown field \"" + it.key() + "\"");
      continue;
    }
    if (!it->is_array()) {
      ctx.Error(p, std::string("expected an array, got ") + detail::JsonTypeName(*it));
      continue;
    }
    scene->roots.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i)
      ParseObject((*it)[i], JsonPointer(p, i), ctx, scene->roots[i]);
  }
  // Set after all roots are parsed, so a component in one root can refer to an object in another.
  ctx.descRoots = &scene->roots;
  ctx.describedComponentFits = &DescribedComponentFits;
  for (const ObjectDesc& d : scene->roots) CheckComponents(d, ctx);
  // Two objects that use the same broken template can each bring its stored errors, so repeats are
  // dropped from the part added here.
  DedupeErrors(errors, start);
  if (errors.size() != start) return nullptr;
  return scene;
}

std::vector<std::string> ContentLibrary::LoadBuildList(std::vector<std::string>& errors) {
  return ReadBuildList(_root / "build.json", "build.json", errors);
}

// A build list names scenes of the content folder it stands in, so a list given by path is
// checked against its own folder.
std::vector<std::string> ContentLibrary::ReadBuildList(const std::filesystem::path& file,
                                                       const std::string& shown,
                                                       std::vector<std::string>& errors) {
  std::string text;
  std::vector<std::string> scenes;
  const std::string contentPath = ContentPathOf(file);
  if (!ReadText(contentPath, file, text, errors, shown)) return scenes;
  // Only the list at the library's own root has the path "build"; for that one, scenes given
  // through AddFile count as present.
  const bool own = contentPath == "build";
  const std::filesystem::path folder = own ? _root : file.parent_path();
  LoadContext ctx(*this, shown, errors);
  Json j;
  if (!ParseJsonText(text, j, ctx)) return scenes;
  // The order matters: indexing a Json that is no object fails, and indexing a missing key would
  // add it.
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    ctx.Error("", "the build list is an object with an array \"scenes\"");
    return scenes;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "scenes")
      ctx.Error(JsonPointer("", it.key()), "unknown field \"" + it.key() + "\"");
  const Json& list = j["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::string p = JsonPointer("/scenes", i);
    if (!list[i].is_string() || !IsContentPath(list[i].get<std::string>())) {
      ctx.Error(p,
                "expected a scene path inside the content folder, like \"scenes/levels/level1\"");
      continue;
    }
    std::string path = list[i].get<std::string>();
    std::error_code ec;
    if (!(own && _memoryFiles.count(path)) &&
        !std::filesystem::is_regular_file(folder / (path + ".json"), ec))
      ctx.Error(p, "no scene file \"" + path + ".json\"");
    // A scene whose file is missing is still listed; the error list tells the caller about it.
    scenes.push_back(path);
  }
  return scenes;
}

void ContentLibrary::Validate(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::string name = file.filename().string();
  if (name == "build.json") {
    ReadBuildList(file, file.string(), errors);
    return;
  }
  // A scene has "objects" at its top; anything else is a template.
  std::string contentPath = ContentPathOf(file);
  std::string text;
  std::vector<std::string> readErrors;
  if (!ReadText(contentPath, file, text, readErrors, file.string())) {
    errors.insert(errors.end(), readErrors.begin(), readErrors.end());
    return;
  }
  if (IsAudioContent(contentPath)) return ValidateAudioFile(*this, contentPath, errors);
  // A text search, made before any parsing, so a file with broken JSON still reaches a loader that
  // reports it.
  bool isScene = text.find("\"objects\"") != std::string::npos;
  // LoadTemplate takes content paths only, so a file without one goes to LoadScene, which accepts
  // a file path.
  if (isScene || contentPath.empty()) {
    LoadScene(file.string(), errors);
  } else {
    LoadTemplate(contentPath, errors);
  }
}

bool ContentLibrary::ReadDataFile(const std::string& contentPath, Json& out, LoadContext& ctx) {
  if (!IsContentPath(contentPath)) {
    ctx.Error("", "\"" + contentPath + "\" is not a path inside the content folder");
    return false;
  }
  std::string text;
  std::vector<std::string> readErrors;
  // For "data/waves" the memory entry "data/waves.json" comes first, then the entry "data/waves",
  // then the file on disk.
  if (auto it = _memoryFiles.find(contentPath + ".json"); it != _memoryFiles.end()) {
    text = it->second;  // served as an asset file is, by its file name
  } else if (!ReadText(contentPath, _root / (contentPath + ".json"), text, readErrors, ctx.file)) {
    // These messages already carry the file name and position, so they are forwarded, not wrapped
    // in a new error.
    for (auto& e : readErrors) ctx.Forward(e);
    return false;
  }
  return ParseJsonText(text, out, ctx);
}

// The library has to outlive the loader, which keeps a pointer to it.
SceneManager::Loader ContentLibrary::MakeSceneLoader() {
  return [this](const std::string& path) -> SceneManager::Builder {
    std::vector<std::string> errors;
    auto scene = LoadScene(path, errors);
    for (auto& e : errors) Log::Error(e);
    // An empty builder tells the caller that the scene did not load.
    if (!scene) return {};
    // The builder shares ownership of the description, so it can run later, and the objects it
    // builds can be copied with InstantiateCopy.
    return [scene](World& world) { BuildScene(world, scene); };
  };
}

}  // namespace Engine
