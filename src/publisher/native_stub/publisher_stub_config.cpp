#include "publisher/native_stub/publisher_stub_config.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"
#include "publisher/message_fields.h"

namespace publisher {
namespace {

constexpr device::JsonLimits kLimits{64 * 1024, 8};

// The out argument comes in holding the default and is written on the last line, so an early
// return keeps it.
void ReadSeconds(const nlohmann::json& root, const char* key, double& out,
                 std::string_view source) {
  const auto field = root.find(key);
  if (field == root.end()) return;
  if (!field->is_number()) {
    game_log::Warnf("{}: \"{}\" is not a number; keeping {} s", source, key, out);
    return;
  }
  const double value = field->get<double>();
  // Both ends are allowed: 0 and 600 pass, 600.5 does not. NaN needs its own test because it
  // compares false with either bound.
  if (!std::isfinite(value) || value < 0.0 || value > PublisherStubConfig::kMaxAdSeconds) {
    game_log::Warnf("{}: \"{}\" must be 0 to {} s; keeping {} s", source, key,
                    PublisherStubConfig::kMaxAdSeconds, out);
    return;
  }
  out = value;
}

}  // namespace

// FromObject compares the "answer" setting with these names, so changing one changes what the
// settings accept.
std::string_view AnswerName(PublisherStubConfig::Answer answer) {
  switch (answer) {
    case PublisherStubConfig::Answer::Show:
      return "show";
    case PublisherStubConfig::Answer::NoAd:
      return "noAd";
    case PublisherStubConfig::Answer::Fail:
      return "fail";
    case PublisherStubConfig::Answer::Never:
      return "never";
  }
  // Reached for a value outside the enumerators; with no default case above, a compiler can warn
  // when a new one is left out.
  return "show";
}

namespace {

// The fields of a parsed settings object over the defaults, each bad one logged and skipped.
PublisherStubConfig FromObject(const nlohmann::json& root, std::string_view source) {
  using Answer = PublisherStubConfig::Answer;
  PublisherStubConfig config;
  if (const auto answer = root.find("answer"); answer != root.end()) {
    // Stays false for a non-string as well as for an unknown word, so one warning serves both.
    // Case counts: "noad" is not "noAd".
    bool known = false;
    if (answer->is_string()) {
      // A new enumerator has to join this list too, or its name is rejected.
      for (const Answer a : {Answer::Show, Answer::NoAd, Answer::Fail, Answer::Never}) {
        if (answer->get_ref<const std::string&>() == AnswerName(a)) {
          config.answer = a;
          known = true;
        }
      }
    }
    if (!known)
      game_log::Warnf("{}: \"answer\" must be show, noAd, fail or never; keeping show", source);
  }
  ReadSeconds(root, "interstitialSeconds", config.interstitialSeconds, source);
  ReadSeconds(root, "rewardedSeconds", config.rewardedSeconds, source);
  ReadSeconds(root, "splashSeconds", config.splashSeconds, source);
  if (const auto flags = root.find("flags"); flags != root.end()) {
    if (!flags->is_object()) {
      game_log::Warnf("{}: \"flags\" is not an object; keeping the defaults", source);
    } else {
      for (const auto& [name, value] : flags->items()) {
        // Looked up among the defaults, so a file can change a flag but not add one; the stub
        // takes each key of this map for a query it can answer.
        const auto known = config.flags.find(name);
        if (known == config.flags.end()) {
          game_log::Warnf("{}: unknown flag \"{}\" ignored", source, Abbreviate(name, 64));
        } else if (!value.is_boolean()) {
          // The name equals a known key here, so it can be logged whole, unlike the unknown one
          // above.
          game_log::Warnf("{}: flag \"{}\" is not true/false; keeping {}", source, name,
                          known->second);
        } else {
          known->second = value.get<bool>();
        }
      }
    }
  }
  if (const auto channel = root.find("channelValue"); channel != root.end()) {
    // Only a whole number in range: 1.9 must not quietly become 1.
    const std::optional<int> value = device::ReadJsonInt32(*channel);
    if (value) {
      config.channelValue = *value;
    } else {
      game_log::Warnf("{}: \"channelValue\" is not a 32-bit integer; keeping {}", source,
                      config.channelValue);
    }
  }
  return config;
}

}  // namespace

PublisherStubConfig PublisherStubConfig::FromJsonText(std::string_view text,
                                                      std::string_view source) {
  std::string error;
  const std::optional<nlohmann::json> parsed =
      device::ParseUntrustedJsonObject(text, kLimits, error);
  if (!parsed) {
    game_log::Errorf("{}: {}; the publisher stand-in uses its defaults", source, error);
    return {};
  }
  return FromObject(*parsed, source);
}

PublisherStubConfig PublisherStubConfig::LoadFile(const std::filesystem::path& file) {
  const device::JsonObjectFile read = device::ReadUntrustedJsonObjectFile(file, kLimits);
  if (!read.object) {
    // The stand-in runs fine on its defaults, so a missing file is only news.
    if (read.status == device::JsonObjectFile::Status::Missing)
      game_log::Infof("{}: {}; the publisher stand-in uses its defaults", file.string(),
                      read.error);
    else
      game_log::Errorf("{}: {}; the publisher stand-in uses its defaults", file.string(),
                       read.error);
    return {};
  }
  return FromObject(*read.object, file.string());
}

}  // namespace publisher
