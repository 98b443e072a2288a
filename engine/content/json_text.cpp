#include "engine/content/json_text.hpp"

#include <algorithm>
#include <type_traits>

namespace Engine {
namespace {

// nlohmann's parser recurses per nesting level; refuse absurd depths before it sees them.
bool NestingTooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The library's own tree builder, told not to throw; a failure keeps where it happened. Every
// failure comes through here: syntax errors and also numbers beyond a double ("1e999"), which
// Json::parse would throw as a different exception with no position.
class PositionedDomBuilder {
 public:
  explicit PositionedDomBuilder(Json& out) : _dom(out, false) {}

  bool null() { return _dom.null(); }
  bool boolean(bool v) { return _dom.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return _dom.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return _dom.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return _dom.number_float(v, s);
  }
  bool string(Json::string_t& v) { return _dom.string(v); }
  bool binary(Json::binary_t& v) { return _dom.binary(v); }
  bool start_object(std::size_t n) { return _dom.start_object(n); }
  bool key(Json::string_t& v) { return _dom.key(v); }
  bool end_object() { return _dom.end_object(); }
  bool start_array(std::size_t n) { return _dom.start_array(n); }
  bool end_array() { return _dom.end_array(); }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    failed = true;
    at = position;
    // A number out of range is reported once read whole: point at its first character.
    if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>)
      if (!token.empty() && token.size() <= at) at -= token.size() - 1;
    message = e.what();
    return false;
  }

  bool failed = false;
  std::size_t at = 0;
  std::string message;

 private:
  nlohmann::detail::json_sax_dom_parser<Json> _dom;
};

}  // namespace

bool ParseJsonText(const std::string& text, Json& out, LoadContext& ctx) {
  if (NestingTooDeep(text)) {
    ctx.Error("",
              "malformed JSON: nested deeper than " + std::to_string(kMaxJsonNesting) + " levels");
    return false;
  }
  Json parsed;
  PositionedDomBuilder builder(parsed);
  if (Json::sax_parse(text, &builder) && !builder.failed) {
    out = std::move(parsed);
    return true;
  }
  // `at` counts the characters read, the offending one included.
  size_t line = 1, column = 1;
  for (size_t i = 0; i < std::min(builder.at > 0 ? builder.at - 1 : 0, text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." keeps
  // only its last part: the position is given in our own words.
  std::string what = builder.message;
  if (size_t s = what.find("syntax error"); s != std::string::npos)
    what = what.substr(s);
  else if (size_t b = what.find("] "); b != std::string::npos)
    what = what.substr(b + 2);
  ctx.Error("", "malformed JSON at line " + std::to_string(line) + ", column " +
                    std::to_string(column) + ": " + what);
  return false;
}

}  // namespace Engine
