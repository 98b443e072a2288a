#pragma once
// Small records the game keeps in files of their own (settings): one compact JSON object,
// members in their field list's order, read leniently so that a file from an older or newer
// build still reads. The record's DeclareFields list is all there is to it: its defaults are the
// member initialisers, its ranges the fields' Min and Max, and it is written from the same list.
//
//   struct Sound {
//     float Volume = 1;
//     static void DeclareFields(Engine::Fields<Sound>& f) { ENGINE_FIELD(f, Sound::Volume).Max(1);
//     }
//   };
//   auto sound = Engine::ReadStoredRecord<Sound>(text, "Sound.json", problems, 8);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/json_text.hpp"

namespace Engine {

/// The record in `text`; none when it is not a JSON object (the one problem in `problems`). A
/// member that is missing keeps its default; one of the wrong type or out of its range keeps it
/// too, its problem in `problems` as "file: /Member: message"; members the list does not
/// declare are ignored.
template <Record R>
std::optional<R> ReadStoredRecord(std::string_view text, const std::string& file,
                                  std::vector<std::string>& problems, int maxNesting,
                                  R record = {}) {
  Json j;
  if (!ParseJsonText(text, file, problems, j, maxNesting)) return std::nullopt;
  LoadContext ctx(file, problems);
  if (!j.is_object()) {
    ctx.Error("", std::string("expected an object, got ") + detail::JsonTypeName(j));
    return std::nullopt;
  }
  Fields<R>::Of().ReadKnown(record, j, ctx, "");
  return record;
}

/// The record's text: compact, members in field order (bytes that are no UTF-8 replaced).
template <Record R>
std::string StoredRecordText(const R& record) {
  return Fields<R>::Of().Write(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace Engine
