#include "engine/content/json_text.hpp"

#include <algorithm>
#include <type_traits>

namespace Engine {
namespace {

// nlohmann's parser recurses per nesting level; refuse absurd depths before it sees them.
bool NestingTooDeep(std::string_view text, int maxNesting) {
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
      if (++depth > maxNesting) return true;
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

bool ParseJsonText(std::string_view text, const std::string& file, std::vector<std::string>& errors,
                   Json& out, int maxNesting) {
  if (NestingTooDeep(text, maxNesting)) {
    errors.push_back(ProblemText(
        file, "", "malformed JSON: nested deeper than " + std::to_string(maxNesting) + " levels"));
    return false;
  }
  Json parsed;
  PositionedDomBuilder builder(parsed);
  if (Json::sax_parse(text.begin(), text.end(), &builder) && !builder.failed) {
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
  // The parser quotes the whole token it stopped in: a string cut short may be megabytes long.
  constexpr size_t kQuoted = 80;
  if (size_t q = what.find("last read: '"); q != std::string::npos && what.size() > q + kQuoted) {
    size_t cut = q + kQuoted;
    while (cut > q && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) --cut;
    what = what.substr(0, cut) + "...'";
  }
  errors.push_back(ProblemText(file, "",
                               "malformed JSON at line " + std::to_string(line) + ", column " +
                                   std::to_string(column) + ": " + what));
  return false;
}

bool ParseJsonText(const std::string& text, Json& out, LoadContext& ctx) {
  std::vector<std::string> problems;
  const bool ok = ParseJsonText(text, ctx.file, problems, out);
  for (const auto& p : problems) ctx.Forward(p);
  return ok;
}

}  // namespace Engine
