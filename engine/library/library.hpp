#pragma once
// Content files under one root: object templates, scenes and the build list, parsed and
// checked before use. A file with any problem is refused whole, with every problem reported as
// "file: /json/pointer: message".
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset_path.hpp"
#include "engine/content/content_path.hpp"
#include "engine/content/content_source.hpp"
#include "engine/content/template.hpp"
#include "engine/scene/scene_manager.hpp"

namespace Engine {

class World;
class GameObject;
class Transform;
class LoadContext;

struct SceneFile {
  std::string path;
  std::vector<ObjectDesc> roots;
};

class ContentLibrary final : public ContentSource {
 public:
  explicit ContentLibrary(std::filesystem::path root);
  ~ContentLibrary() override;

  /// The library that template references and Instantiate use: the newest one, or the one
  /// last made current.
  static ContentLibrary& Current();
  static bool HasCurrent();

  const std::filesystem::path& Root() const { return _root; }
  /// Serves `text` for the content path (no extension) instead of a file; for tests. An asset
  /// is added under its file name with extension ("sprites/ui/fire_idle.svg").
  void AddFile(const std::string& contentPath, std::string text);
  /// Forgets every template read so far, so the next use reads its file again (content edited
  /// on disk). Objects already built keep the templates they were built from.
  void ForgetTemplates();
  /// Every content file (*.json) under the root, sorted: what a whole-content check reads.
  std::vector<std::filesystem::path> ContentFiles() const;

  /// The file on disk an asset path names (the rule in asset_path.hpp); empty when none does.
  std::filesystem::path AssetFile(AssetKind kind, const std::string& path) const;
  /// Why an asset path names no file, as the loader reports it; "" when it names one (from
  /// AddFile or on disk). An empty path names none and has no problem.
  std::string AssetProblem(AssetKind kind, const std::string& path) const override;
  /// The bytes of the asset file (from AddFile or disk); nullopt when the path names none.
  std::optional<std::string> ReadAsset(AssetKind kind, const std::string& path) const;

  /// Loads and checks a template by content path ("templates/ships/arrow"). Null on failure,
  /// with the problems appended to `errors`.
  std::shared_ptr<const Template> LoadTemplate(const std::string& path,
                                               std::vector<std::string>& errors);
  /// LoadTemplate for a path that the file being read names at `pointer` (a template field or
  /// "template"): while templates are being read, a use of one that turns out unusable makes
  /// its user unusable too.
  std::shared_ptr<const Template> UseTemplate(const std::string& path, const std::string& pointer,
                                              std::vector<std::string>& errors) override;
  /// Loads and checks a scene by content path ("scenes/levels/spine") or file path (*.json).
  std::shared_ptr<const SceneFile> LoadScene(const std::string& pathOrFile,
                                             std::vector<std::string>& errors);
  /// Reads build.json: the scene paths by build index.
  std::vector<std::string> LoadBuildList(std::vector<std::string>& errors);
  /// Checks any content file (scene, template or a build list) by file path; a missing file is
  /// a problem. A build list's scenes are looked for in the folder it stands in.
  void Validate(const std::filesystem::path& file, std::vector<std::string>& errors);

  /// Reads and parses the data file <root>/PATH.json (or one given to AddFile as "PATH.json" or
  /// "PATH") that is neither a scene nor a template (sounds, music, mixers); false with the
  /// problems reported in `ctx`.
  bool ReadDataFile(const std::string& contentPath, nlohmann::json& out, LoadContext& ctx) override;

  /// A scene loader for the world's scene manager.
  SceneManager::Loader MakeSceneLoader();

  /// Maps a layer name to its index; -1 when unknown. Physics installs the real one.
  std::function<int(const std::string&)> layerIndex;

  /// Content path of a file under the root ("templates/a" for <root>/templates/a.json).
  std::string ContentPathOf(const std::filesystem::path& file) const;

 private:
  std::vector<std::string> ReadBuildList(const std::filesystem::path& file,
                                         const std::string& shown,
                                         std::vector<std::string>& errors);
  bool ReadText(const std::string& contentPath, const std::filesystem::path& file,
                std::string& text, std::vector<std::string>& errors, const std::string& shownName);
  std::filesystem::path _root;
  std::map<std::string, std::string> _memoryFiles;
  std::map<std::string, std::shared_ptr<Template>> _templates;
  std::map<std::string, std::vector<std::string>> _failedTemplates;
  struct TemplateUse {
    std::string from, pointer, to;
  };
  void FailTemplate(const std::string& path, const std::vector<std::string>& errors);
  void FinishTemplateBatch();
  // Templates being read, outermost first; every template read since the outermost began, and
  // the uses among them: a template is only known good once the outermost is done.
  std::vector<std::string> _loading;
  std::vector<std::string> _batch;
  std::vector<TemplateUse> _uses;
  std::vector<std::shared_ptr<Template>> _batchFailed;
};

/// Creates a copy of the template's objects (active like the template), under `parent` if given.
GameObject* Instantiate(const TemplateRef& t, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
/// Builds a checked scene's objects into the current world. Given shared, the objects keep the
/// descriptions and can be copied with InstantiateCopy; otherwise they cannot.
void BuildScene(World& world, const SceneFile& scene);
void BuildScene(World& world, const std::shared_ptr<const SceneFile>& scene);
/// A new copy of `original` and its children, built again from the content they were built from
/// (the copy starts from the designer-set values, not the original's state at run time) and put
/// under `parent` (root level when none) at the original's world position, rotation and local
/// scale. References to objects inside the copied part resolve inside the copy, others to the
/// original build's objects. Null for objects not built from content, or moved out of their
/// build.
GameObject* InstantiateCopy(const GameObject& original, Transform* parent = nullptr);

}  // namespace Engine
