#pragma once
// Finding an object of a scene file by its path in the file's own text, so that the generator
// can replace the parts it owns and leave every other byte of a hand-kept file as it was.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tb::levelgen {

using Json = nlohmann::ordered_json;

struct Span {
    size_t begin = 0;  // the object's "{"
    size_t end = 0;    // one past its "}"
    size_t column = 0; // where the "{" stands on its line
};

// The object at `path` ("/Canvas/LevelSelect": names from the file's "objects" down through
// "children"). Throws std::runtime_error when there is none, or the text is not JSON.
Span findObject(const std::string& text, std::string_view path);

// `value` as scene files are written by hand: an object or array that fits in `width`
// characters on one line stays on one line, others open one entry a line, indented by two.
std::string format(const Json& value, size_t indent, size_t width = 110);

// `text` with the object of `path` replaced by `object`, formatted at the old one's column.
std::string replaceObject(const std::string& text, std::string_view path, const Json& object);

}  // namespace tb::levelgen
