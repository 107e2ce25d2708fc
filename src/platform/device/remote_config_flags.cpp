/*
 * Turns a flat JSON object into typed values and answers lookups that fall back to the caller's
 * default. Loading parses the document, then sorts its members by JSON type and stores them
 * through Set; a member that fits no type is logged and left out, so one bad flag does not cost
 * the others. The typed getters go through Find, which is silent about a missing key but warns
 * about a value of another type.
 */
#include "platform/device/remote_config_flags.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/device/json_config.h"
#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"

namespace device {
namespace {

RemoteConfigFlags FromDocument(const nlohmann::json& document, std::string_view source) {
  RemoteConfigFlags flags;
  for (const auto& [key, value] : document.items()) {
    if (value.is_boolean()) {
      flags.Set(key, value.get<bool>());
    } else if (value.is_number_integer()) {
      // Unsigned JSON numbers come this way too. 2147483647 is kept, while 2147483648 gives no
      // value and is skipped instead of wrapping to a negative int.
      const std::optional<int> whole = ReadJsonInt32(value);
      if (!whole) {
        game_log::Errorf("{}: flag \"{}\" = {} does not fit a 32-bit int; skipped", source,
                         game_log::Untrusted(key, 64), value.dump());
        continue;
      }
      flags.Set(key, *whole);
    } else if (value.is_number_float()) {
      const double number = value.get<double>();
      // The negated <= also turns away NaN. 1e39 is a valid double but lies beyond float's largest
      // value, about 3.4e38, and the cast below needs a value in range.
      if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        game_log::Errorf("{}: flag \"{}\" = {} is out of float range; skipped", source,
                         game_log::Untrusted(key, 64), value.dump());
        continue;
      }
      flags.Set(key, static_cast<float>(number));
    } else if (value.is_string()) {
      flags.Set(key, value.get<std::string>());
    } else {
      game_log::Errorf("{}: flag \"{}\" holds {}, not a bool, number or text; skipped", source,
                       game_log::Untrusted(key, 64), value.type_name());
    }
  }
  return flags;
}

const char* TypeName(const RemoteConfigFlags::Value& value) {
  // Indexed by the variant's index, so the order must follow the alternatives of Value.
  constexpr const char* kNames[] = {"bool", "int", "float", "text"};
  return kNames[value.index()];
}

}  // namespace

RemoteConfigFlags RemoteConfigFlags::LoadFile(const std::filesystem::path& file) {
  const auto document = ReadJsonObjectFile(file);
  return document ? FromDocument(*document, file.string()) : RemoteConfigFlags{};
}

RemoteConfigFlags RemoteConfigFlags::FromJsonText(std::string_view text, std::string_view source) {
  const auto document = ParseJsonObject(text, source);
  return document ? FromDocument(*document, source) : RemoteConfigFlags{};
}

template <class T>
const T* RemoteConfigFlags::Find(std::string_view key, const char* wanted) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second)) return value;
  game_log::Warnf("Remote flag \"{}\" is {}, read as {}; using the default", key, TypeName(it->second), wanted);
  return nullptr;
}

bool RemoteConfigFlags::GetBool(std::string_view key, bool def) const {
  const bool* value = Find<bool>(key, "bool");
  return value ? *value : def;
}

int RemoteConfigFlags::GetInt(std::string_view key, int def) const {
  const int* value = Find<int>(key, "int");
  return value ? *value : def;
}

float RemoteConfigFlags::GetFloat(std::string_view key, float def) const {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Tried before Find, so a flag written as 2 reads as 2.0f with no mismatch warning. The
    // reverse does not hold: 2.0 is stored as a float, and GetInt gives its default.
    if (const int* whole = std::get_if<int>(&it->second)) return static_cast<float>(*whole);
  }
  const float* value = Find<float>(key, "float");
  return value ? *value : def;
}

std::string RemoteConfigFlags::GetString(std::string_view key, std::string_view def) const {
  const std::string* value = Find<std::string>(key, "text");
  return value ? *value : std::string(def);
}

bool RemoteConfigFlags::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void RemoteConfigFlags::Set(std::string key, Value value) {
  // Setting a key again replaces the old value and may change its type.
  values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace device
