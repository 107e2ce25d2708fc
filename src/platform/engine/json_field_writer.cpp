/*
 * Builds a JSON object from visited fields, the counterpart of the field reader. Each Visit turns
 * its value into JSON and stores it where Destination says: in the slot of the current list
 * element, or under the field's name in the innermost open object. Lists and structs build their
 * contents in a local value, visit through this same writer, and then move the result into place.
 * References are left to the encoder.
 */
#include "platform/engine/json_field_writer.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace engine {

using nlohmann::json;

json FloatToJson(float value) {
  if (!std::isfinite(value)) return 0.0;  // JSON has no NaN; a broken value reads back as 0
  // A float widened to double prints as 0.10000000149011612; the float's own shortest form
  // reads back to the same float and keeps scene files readable.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Parsing the short text back gives the double nearest to 0.1 for 0.1f. The plain widening
  // remains if the text could not be made.
  double widened = value;
  if (ec == std::errc()) std::from_chars(buffer, end, widened);
  // Whole values are stored as integers, so 5.0f appears as 5. The limit keeps the cast well
  // inside int64_t.
  if (widened == std::floor(widened) && std::fabs(widened) < 1e15) return static_cast<int64_t>(widened);
  return widened;
}

JsonFieldWriter::JsonFieldWriter(RefEncoder& encoder, EnumForm enums) : encoder_(encoder), enums_(enums) {
  // The bottom entry stays for the writer's lifetime; result() reads the finished object through
  // it.
  stack_.push_back(&root_);
}

json* JsonFieldWriter::Destination(std::string_view name) {
  // The slot serves one value only. Clearing it sends the members of a struct element to their own
  // object by name.
  if (slot_) {
    json* s = slot_;
    slot_ = nullptr;
    return s;
  }
  // Creates the key if needed; visiting the same name twice overwrites the first value.
  return &(*stack_.back())[std::string(name)];
}

void JsonFieldWriter::Put(std::string_view name, json value) { *Destination(name) = std::move(value); }

void JsonFieldWriter::Visit(std::string_view name, bool& value) { Put(name, value); }
void JsonFieldWriter::Visit(std::string_view name, int& value) { Put(name, value); }
void JsonFieldWriter::Visit(std::string_view name, float& value) { Put(name, FloatToJson(value)); }
// Non-finite values become 0 as in FloatToJson, but a double keeps its full precision.
void JsonFieldWriter::Visit(std::string_view name, double& value) { Put(name, std::isfinite(value) ? value : 0.0); }
void JsonFieldWriter::Visit(std::string_view name, std::string& value) { Put(name, value); }
void JsonFieldWriter::Visit(std::string_view name, Vec2& value) {
  Put(name, json::array({FloatToJson(value.x), FloatToJson(value.y)}));
}
void JsonFieldWriter::Visit(std::string_view name, Vec3& value) {
  Put(name, json::array({FloatToJson(value.x), FloatToJson(value.y), FloatToJson(value.z)}));
}
void JsonFieldWriter::Visit(std::string_view name, Color& value) {
  Put(name, json::array({FloatToJson(value.r), FloatToJson(value.g), FloatToJson(value.b), FloatToJson(value.a)}));
}
void JsonFieldWriter::VisitEnum(std::string_view name, EnumField& value) {
  const std::string_view named = value.NameOf(value.value());
  // An empty name means the value matches none of the enum's names, so the number is all there is
  // to write.
  if (enums_ == EnumForm::Numbers || named.empty()) {
    if (enums_ == EnumForm::Names)
      game_log::Warnf("field '{}' holds {}, which is none of its values ({}); written as the number, which no scene "
                      "file accepts", name, value.value(), value.KnownNames());
    return Put(name, value.value());
  }
  Put(name, std::string(named));
}

void JsonFieldWriter::Visit(std::string_view name, ObjectRef& value) { Put(name, encoder_.EncodeObject(value)); }
void JsonFieldWriter::Visit(std::string_view name, AnyRef& value) { Put(name, encoder_.EncodeComponent(value)); }
void JsonFieldWriter::Visit(std::string_view name, SpriteRef& value) { Put(name, encoder_.EncodeSprite(value)); }
void JsonFieldWriter::Visit(std::string_view name, AudioClipRef& value) { Put(name, encoder_.EncodeClip(value)); }

void JsonFieldWriter::Visit(std::string_view name, ListField& value) {
  // Taken first: this list may itself be an element of an outer list.
  json* destination = Destination(name);
  json items = json::array();
  // All places exist before the first visit, because growing the array later could move the
  // element slot_ points to. An element that writes nothing stays null.
  for (size_t i = 0; i < value.size(); ++i) items.push_back(nullptr);
  std::string elementName;
  for (size_t i = 0; i < value.size(); ++i) {
    elementName.assign(name).append("[").append(std::to_string(i)).append("]");
    slot_ = &items[i];
    value.VisitElement(*this, i, elementName);
    // Cleared in case the element wrote nothing; otherwise the next field would land in this slot.
    slot_ = nullptr;
  }
  *destination = std::move(items);
}

void JsonFieldWriter::Visit(std::string_view name, StructField& value) {
  // Taken before the members are visited, so a pending slot receives the whole struct and not its
  // first member.
  json* destination = Destination(name);
  json members = json::object();
  stack_.push_back(&members);
  value.VisitMembers(*this);
  stack_.pop_back();
  *destination = std::move(members);
}

}  // namespace engine
