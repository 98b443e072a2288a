#pragma once
// What a reader of one content file may ask of the content around it: the templates it names,
// whether an asset path names a file, and the data files that are neither scenes nor templates
// (sounds, music, mixers). The content library (engine/library) is the one implementation; the
// folders below it read content through this and never include the library.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/asset_path.hpp"

namespace Engine {

class LoadContext;
struct Template;

class ContentSource {
 public:
  /// The source made last and still alive, or the one last made current: what template
  /// references and data files use.
  static ContentSource& Current();
  static bool HasCurrent();
  void MakeCurrent();

  ContentSource(const ContentSource&) = delete;
  ContentSource& operator=(const ContentSource&) = delete;

  /// Loads a template that the file being read names at `pointer`; null when it cannot be
  /// used, with the problems appended to `errors`.
  virtual std::shared_ptr<const Template> UseTemplate(const std::string& path,
                                                      const std::string& pointer,
                                                      std::vector<std::string>& errors) = 0;
  /// Why an asset path names no file, as the loader reports it; "" when it names one.
  virtual std::string AssetProblem(AssetKind kind, const std::string& path) const = 0;
  /// Reads and parses the data file PATH.json; false with the problems reported in `ctx`.
  virtual bool ReadDataFile(const std::string& contentPath, nlohmann::json& out,
                            LoadContext& ctx) = 0;

 protected:
  virtual ~ContentSource();

 private:
  // ContentLibrary::Current narrows Current() to the library: no other kind may exist.
  friend class ContentLibrary;
  ContentSource();
};

}  // namespace Engine
