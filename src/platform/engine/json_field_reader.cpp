/*
 * Reads a JSON object into fields that are handed over one at a time through Visit. The overloads
 * get their value from Take, which finds it by name in the innermost open object or hands out the
 * pending list element, and they leave the field alone when it returns null. Lists and structs
 * visit their contents through this same reader, so nesting is recursion over frames_ and
 * element_. The first problem is kept in error_ and makes each later Take return null.
 * CheckUnclaimed belongs after the visit, once the claimed keys are known.
 */
#include "platform/engine/json_field_reader.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

namespace engine {

using nlohmann::json;

bool JsonToFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // The range is tested on the double, because converting a value beyond float's range is
  // undefined. 1e300 is refused here and out stays as it was.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

bool JsonToInt(const json& j, int& out) {
  // get<int>() would turn 1.9 into 1 and 1e30 into anything at all.
  if (!j.is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned, so the two kinds are compared separately.
  // 3000000000 fails here against INT_MAX and is never squeezed through a signed type first.
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  auto s = j.get<int64_t>();
  if (s < INT_MIN || s > INT_MAX) return false;
  out = static_cast<int>(s);
  return true;
}

namespace {

// out needs room for maxCount floats. Entries before a bad element are already written when this
// returns false, so callers pass a scratch array; entries beyond a shorter array keep the caller's
// defaults.
bool ReadNumbers(const json& j, size_t minCount, size_t maxCount, float* out) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i)
    if (!JsonToFloat(j[i], out[i])) return false;
  return true;
}

bool ReadHexColor(std::string_view text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text.front() != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  // Seven characters give three passes and nine give four, so alpha stays 1 for the short form.
  // "#FF8000" becomes 1, 128/255 (about 0.502), 0, 1.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* first = text.data() + 1 + i * 2;
    auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
    // The ptr test catches a pair such as "1G", where parsing succeeds but stops after one digit.
    if (ec != std::errc() || ptr != first + 2) return false;
    parts[i] = static_cast<float>(value) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace

JsonFieldReader::JsonFieldReader(const json& fields, RefDecoder* decoder, std::set<std::string, std::less<>> ignoredKeys,
                                 EnumForm enums)
    : ignored_(std::move(ignoredKeys)), decoder_(decoder), enums_(enums) {
  // The bottom frame points at the caller's JSON, which must outlive the reader. It is never
  // popped, so frames_.back() is valid throughout.
  frames_.push_back({&fields, "", {}});
  if (!fields.is_object()) error_ = "expected a JSON object of fields";
}

const json* JsonFieldReader::Take(std::string_view name) {
  if (!error_.empty()) return nullptr;
  // A pending element is handed out once, whatever the name. Clearing it here lets the members of
  // a struct element be looked up by name again.
  if (element_) {
    const json* e = element_;
    element_ = nullptr;
    return e;
  }
  Frame& frame = frames_.back();
  if (!frame.object->is_object()) return nullptr;
  auto it = frame.object->find(name);
  if (it == frame.object->end()) return nullptr;  // absent: the field keeps its default
  // Claimed even if the value then has the wrong type: the key is known, only its content is bad.
  frame.claimed.emplace(name);
  return &*it;
}

void JsonFieldReader::Fail(std::string_view name, std::string_view what) {
  if (!error_.empty()) return;
  // The prefix gives the full path: a member volume inside the first element of clips is reported
  // as 'clips[0].volume'.
  error_ = "field '" + frames_.back().prefix + std::string(name) + "': " + std::string(what);
}

void JsonFieldReader::Visit(std::string_view name, bool& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_boolean()) return Fail(name, "expected true or false, got " + j->dump());
  value = j->get<bool>();
}

void JsonFieldReader::Visit(std::string_view name, int& value) {
  const json* j = Take(name);
  if (!j) return;
  // JsonToInt writes only on success, so the field itself can be passed and keeps its old value on
  // failure.
  if (!JsonToInt(*j, value)) return Fail(name, "expected a whole number (within int range), got " + j->dump());
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!JsonToFloat(*j, value)) return Fail(name, "expected a number, got " + j->dump());
}

void JsonFieldReader::Visit(std::string_view name, double& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_number() || !std::isfinite(j->get<double>())) return Fail(name, "expected a number, got " + j->dump());
  value = j->get<double>();
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_string()) return Fail(name, "expected a text, got " + j->dump());
  value = j->get<std::string>();
}

void JsonFieldReader::Visit(std::string_view name, Vec2& value) {
  const json* j = Take(name);
  if (!j) return;
  float v[2] = {};
  if (!ReadNumbers(*j, 2, 2, v)) return Fail(name, "expected [x, y], got " + j->dump());
  value = {v[0], v[1]};
}

void JsonFieldReader::Visit(std::string_view name, Vec3& value) {
  const json* j = Take(name);
  if (!j) return;
  float v[3] = {};
  // With [1, 2] the third entry stays at its initial 0, so z becomes 0 and not the field's
  // previous z.
  if (!ReadNumbers(*j, 2, 3, v)) return Fail(name, "expected [x, y] or [x, y, z], got " + j->dump());
  value = {v[0], v[1], v[2]};
}

void JsonFieldReader::Visit(std::string_view name, Color& value) {
  const json* j = Take(name);
  if (!j) return;
  if (j->is_string()) {
    if (!ReadHexColor(j->get_ref<const std::string&>(), value))
      return Fail(name, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + j->dump());
    return;
  }
  // Three numbers leave alpha at 1. Components are not limited to 0..1 here.
  float v[4] = {1, 1, 1, 1};
  if (!ReadNumbers(*j, 3, 4, v)) return Fail(name, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\", got " + j->dump());
  value = {v[0], v[1], v[2], v[3]};
}

void JsonFieldReader::VisitEnum(std::string_view name, EnumField& value) {
  const json* j = Take(name);
  if (!j) return;
  if (enums_ == EnumForm::Numbers) {
    // The number is taken as it is, without a check against the known names.
    if (!JsonToInt(*j, value.value())) return Fail(name, "expected a whole number (within int range), got " + j->dump());
    return;
  }
  // A number copied by hand from the C++ side goes stale when the enum changes; a name does not.
  if (!j->is_string()) return Fail(name, "expected the name of a value (one of " + value.KnownNames() + "), got " + j->dump());
  std::optional<int> named = value.ValueOf(j->get_ref<const std::string&>());
  if (!named) return Fail(name, "unknown value " + j->dump() + " (known: " + value.KnownNames() + ")");
  value.value() = *named;
}

void JsonFieldReader::Visit(std::string_view name, ObjectRef& value) {
  const json* j = Take(name);
  if (!j) return;
  // Null clears the reference before the decoder is looked at, so it is accepted even by a reader
  // without one.
  if (j->is_null()) {
    value = {};
    return;
  }
  if (!decoder_) return Fail(name, "references are not allowed here");
  std::string problem = decoder_->DecodeObject(*j, value);
  if (!problem.empty()) Fail(name, problem);
}

void JsonFieldReader::Visit(std::string_view name, AnyRef& value) {
  const json* j = Take(name);
  if (!j) return;
  if (j->is_null()) {
    value.Reset();
    return;
  }
  if (!decoder_) return Fail(name, "references are not allowed here");
  std::string problem = decoder_->DecodeComponent(*j, value);
  if (!problem.empty()) Fail(name, problem);
}

void JsonFieldReader::Visit(std::string_view name, SpriteRef& value) {
  const json* j = Take(name);
  if (!j) return;
  if (j->is_null()) {
    value = nullptr;
    return;
  }
  if (!decoder_) return Fail(name, "sprites are not allowed here");
  std::string problem = decoder_->DecodeSprite(*j, value);
  if (!problem.empty()) Fail(name, problem);
}

void JsonFieldReader::Visit(std::string_view name, AudioClipRef& value) {
  const json* j = Take(name);
  if (!j) return;
  if (j->is_null()) {
    value = nullptr;
    return;
  }
  if (!decoder_) return Fail(name, "sounds are not allowed here");
  std::string problem = decoder_->DecodeClip(*j, value);
  if (!problem.empty()) Fail(name, problem);
}

void JsonFieldReader::Visit(std::string_view name, ListField& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array()) return Fail(name, "expected an array, got " + j->dump());
  // Resized before the elements are read, so the list already has its new length if one of them
  // fails.
  value.resize(j->size());
  std::string elementName;
  for (size_t i = 0; i < j->size() && error_.empty(); ++i) {
    elementName.assign(name).append("[").append(std::to_string(i)).append("]");
    // VisitElement calls back into a Visit of this reader, whose Take picks this value up in place
    // of a lookup by name.
    element_ = &(*j)[i];
    value.VisitElement(*this, i, elementName);
    element_ = nullptr;  // an element type that visits nothing leaves it set
  }
}

void JsonFieldReader::Visit(std::string_view name, StructField& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_object()) return Fail(name, "expected a JSON object, got " + j->dump());
  // The new prefix extends the enclosing one, so deeper levels add up to "a.b[0].". Until the pop,
  // Take looks names up in j.
  frames_.push_back({j, frames_.back().prefix + std::string(name) + ".", {}});
  value.VisitMembers(*this);
  // Must run before the pop, which discards the record of claimed keys. After an error it is
  // skipped, since members visited later claimed nothing and would be reported wrongly.
  if (error_.empty()) CheckUnclaimed(frames_.back());
  frames_.pop_back();
}

void JsonFieldReader::CheckUnclaimed() {
  if (error_.empty() && frames_.size() == 1) CheckUnclaimed(frames_.front());
}

void JsonFieldReader::CheckUnclaimed(const Frame& frame) {
  if (!frame.object->is_object()) return;
  // ignored_ applies to the outermost object alone; the same key inside a nested struct is still
  // reported.
  bool top = &frame == &frames_.front();
  for (auto it = frame.object->begin(); it != frame.object->end(); ++it) {
    if (frame.claimed.count(it.key()) || (top && ignored_.count(it.key()))) continue;
    error_ = "field '" + frame.prefix + it.key() + "': unknown field (nothing declares it)";
    return;
  }
}

}  // namespace engine
