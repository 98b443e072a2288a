// ContentLibrary: what ties the templates read in one go together (uses and chains).
#include "engine/content/load_context.hpp"
#include "engine/library/library.hpp"
#include "engine/library/template_chains.hpp"

namespace Engine {

std::shared_ptr<const Template> ContentLibrary::UseTemplate(const std::string& path,
                                                            const std::string& pointer,
                                                            std::vector<std::string>& errors) {
  if (!_loading.empty()) _uses.push_back({_loading.back(), pointer, path});
  return LoadTemplate(path, errors);
}

void ContentLibrary::FailTemplate(const std::string& path, const std::vector<std::string>& errors) {
  if (auto it = _templates.find(path); it != _templates.end()) {
    _batchFailed.push_back(it->second);
    _templates.erase(it);
  }
  auto& list = _failedTemplates[path];
  list.insert(list.end(), errors.begin(), errors.end());
  DedupeErrors(list, 0);
}

// Run when the outermost template is read, so every template read on the way is whole: chains
// of instancing can be walked, and a template that proved unusable fails those that use it
// (they took it while it was still being read).
void ContentLibrary::FinishTemplateBatch() {
  std::vector<std::string> batch = std::move(_batch);
  std::vector<TemplateUse> uses = std::move(_uses);
  _batch.clear();
  _uses.clear();
  for (const std::string& path : batch) {
    auto it = _templates.find(path);
    if (it == _templates.end()) continue;
    if (auto problem = CheckInstanceChains(*it->second))
      FailTemplate(path, {it->second->file + ": " + problem->pointer + ": " + problem->message});
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (const TemplateUse& use : uses) {
      auto failed = _failedTemplates.find(use.to);
      if (failed == _failedTemplates.end() || !_templates.count(use.from)) continue;
      std::vector<std::string> errors{use.from + ".json: " + use.pointer + ": template \"" +
                                      use.to + "\" cannot be used"};
      errors.insert(errors.end(), failed->second.begin(), failed->second.end());
      FailTemplate(use.from, errors);
      changed = true;
    }
  }
  // A refused template may hold itself (an instance of itself): let go of its objects once
  // every chain is walked, or the cycle of handles leaks.
  for (auto& t : _batchFailed) t->root = ObjectDesc{};
  _batchFailed.clear();
}

}  // namespace Engine
