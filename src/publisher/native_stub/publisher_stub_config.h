#pragma once
// Settings of the publisher's native-side stand-in (data/config/publisher_stub.json): how it
// answers the availability queries and show requests, and how long its fake ads last.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace publisher {

struct PublisherStubConfig {
  /// How show requests are answered.
  enum class Answer {
    Show,   ///< a fake ad plays: shown, then (video: reward code "1") closed
    NoAd,   ///< every availability query answers false
    Fail,   ///< shows fail at once (video: reward code "0")
    Never,  ///< requests are taken and never answered
  };

  Answer answer = Answer::Show;
  /// Real seconds each fake full-screen ad stays on screen.
  double interstitialSeconds = 3.0;
  double rewardedSeconds = 5.0;
  double splashSeconds = 2.0;
  /// Answers of the boolean queries ("getIntersFlag", ..., "isSupportExit", "getCustomSwitch").
  std::map<std::string, bool, std::less<>> flags = {
      {"getIntersFlag", true},    {"getVideoFlag", true},     {"getHiddenVideoFlag", true},
      {"getBigNativeFlag", true}, {"getFloatIconFlag", true}, {"getNativeLucencyFlag", true},
      {"isSupportExit", false},   {"getCustomSwitch", false},
  };
  /// Answer of "requestChannelValue".
  int channelValue = 0;

  /// Longest fake ad a setting may ask for.
  static constexpr double kMaxAdSeconds = 600.0;

  /// Reads the file over the defaults; a missing or broken file, or a bad field, keeps the
  /// default and logs why. Never fails.
  [[nodiscard]] static PublisherStubConfig LoadFile(const std::filesystem::path& file);
  /// The same for text in hand; `source` names it in log lines.
  [[nodiscard]] static PublisherStubConfig FromJsonText(std::string_view text,
                                                        std::string_view source);
};

[[nodiscard]] std::string_view AnswerName(PublisherStubConfig::Answer answer);

}  // namespace publisher
