/*
 * Tracks the current content source in one global pointer, which does not own it.
 */
#include "engine/content/content_source.hpp"

namespace Engine {
namespace {

ContentSource* gCurrent = nullptr;

}  // namespace

ContentSource::ContentSource() { gCurrent = this; }

ContentSource::~ContentSource() {
  // Destroying another source must leave the current one in place.
  if (gCurrent == this) gCurrent = nullptr;
}

void ContentSource::MakeCurrent() { gCurrent = this; }

ContentSource& ContentSource::Current() { return *gCurrent; }
bool ContentSource::HasCurrent() { return gCurrent != nullptr; }

}  // namespace Engine
