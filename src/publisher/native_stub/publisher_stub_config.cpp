#include "publisher/native_stub/publisher_stub_config.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/log.h"
#include "publisher/untrusted_json.h"

namespace publisher {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

void ReadSeconds(const nlohmann::json& root, const char* key, double& out,
                 std::string_view source) {
  const auto field = root.find(key);
  if (field == root.end()) return;
  if (!field->is_number()) {
    game_log::Warnf("{}: \"{}\" is not a number; keeping {} s", source, key, out);
    return;
  }
  const double value = field->get<double>();
  if (!std::isfinite(value) || value < 0.0 || value > PublisherStubConfig::kMaxAdSeconds) {
    game_log::Warnf("{}: \"{}\" must be 0 to {} s; keeping {} s", source, key,
                    PublisherStubConfig::kMaxAdSeconds, out);
    return;
  }
  out = value;
}

}  // namespace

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
  return "show";
}

PublisherStubConfig PublisherStubConfig::FromJsonText(std::string_view text,
                                                      std::string_view source) {
  PublisherStubConfig config;
  std::string error;
  const std::optional<nlohmann::json> parsed =
      ParseUntrustedJson(text, JsonLimits{kMaxFileBytes, 8}, error);
  if (!parsed || !parsed->is_object()) {
    game_log::Errorf("{}: {}; the publisher stand-in uses its defaults", source,
                     parsed ? "not a JSON object" : error);
    return config;
  }
  const nlohmann::json& root = *parsed;
  if (const auto answer = root.find("answer"); answer != root.end()) {
    bool known = false;
    if (answer->is_string()) {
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
        const auto known = config.flags.find(name);
        if (known == config.flags.end()) {
          game_log::Warnf("{}: unknown flag \"{}\" ignored", source, Abbreviate(name, 64));
        } else if (!value.is_boolean()) {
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
    const std::optional<int> value =
        channel->is_number_integer() ? ReadInt32(*channel) : std::nullopt;
    if (value) {
      config.channelValue = *value;
    } else {
      game_log::Warnf("{}: \"channelValue\" is not a 32-bit integer; keeping {}", source,
                      config.channelValue);
    }
  }
  return config;
}

PublisherStubConfig PublisherStubConfig::LoadFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    game_log::Infof("{}: not readable ({}); the publisher stand-in uses its defaults",
                    file.string(), ec.message());
    return {};
  }
  if (size > kMaxFileBytes) {
    game_log::Errorf(
        "{}: {} bytes is over the limit of {}; the publisher stand-in uses its defaults",
        file.string(), size, kMaxFileBytes);
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    game_log::Errorf("{}: read failed; the publisher stand-in uses its defaults", file.string());
    return {};
  }
  return FromJsonText(text.str(), file.string());
}

}  // namespace publisher
