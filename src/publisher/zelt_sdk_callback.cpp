/*
 * Turns text from the native side into calls of the result handlers stored on the current channel
 * interface. A message is parsed and its type and msg fields are checked, then Dispatch picks a
 * handler by type; an ad status carries a second JSON document inside msg, which DispatchAdStatus
 * parses and routes by ad type. Nothing is kept between messages: the handlers live on the
 * interface and are installed by ZeltSDKManager before it asks for an ad. A handler that is not
 * set is skipped, and input that fails a check is logged and dropped before any handler runs.
 */
#include "publisher/zelt_sdk_callback.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"
#include "publisher/message_fields.h"
#include "publisher/zelt_sdk_manager.h"

namespace publisher {
namespace {

// Used for the outer message and again for the ad status text inside its msg.
constexpr device::JsonLimits kMessageLimits{ZeltSDKCallback::kMaxMessageBytes, 8};

// Folds only ASCII capitals of the word, so the expected text must be lower case. "True" and
// "TRUE" match; "1", an empty word or one with spaces gives no value.
std::optional<bool> ParseBoolWord(std::string_view word) {
  auto equalsNoCase = [word](std::string_view expected) {
    if (word.size() != expected.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = word[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != expected[i]) return false;
    }
    return true;
  };
  if (equalsNoCase("true")) return true;
  if (equalsNoCase("false")) return false;
  return std::nullopt;
}

/// Runs a copy: a handler may replace itself (a new ad request) while it runs.
template <class Handler, class... A>
void RunHandler(const Handler& handler, A&&... args) {
  const Handler copy = handler;
  // An empty handler is normal here: the game may not have asked for this kind of result.
  if (copy) copy(std::forward<A>(args)...);
}

}  // namespace

// The native side finds the method by this exact spelling, which kMethodName repeats; renaming one
// of them alone would cut the messages off.
void ZeltSDKCallback::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, recieveMessageFromAndroid);
}

void ZeltSDKCallback::recieveMessageFromAndroid(std::string data) {
  std::string error;
  const std::optional<nlohmann::json> message =
      device::ParseUntrustedJsonObject(data, kMessageLimits, error);
  if (!message) {
    game_log::Errorf("ZeltSDKCallback: ignored a message that is {}: {}", error, Abbreviate(data));
    return;
  }
  const auto typeField = message->find("type");
  const std::optional<int> type =
      typeField != message->end() ? ReadInt32(*typeField) : std::nullopt;
  if (!type) {
    game_log::Errorf("ZeltSDKCallback: ignored a message without an integer \"type\": {}",
                     Abbreviate(data));
    return;
  }
  std::string msg;
  const auto msgField = message->find("msg");
  // A missing or null msg is passed on as an empty string, since types such as kInitSuccess need
  // no text. Any other non-text value drops the whole message.
  if (msgField != message->end() && !msgField->is_null()) {
    if (!msgField->is_string()) {
      game_log::Errorf("ZeltSDKCallback: ignored a type {} message whose \"msg\" is not text",
                       *type);
      return;
    }
    msg = msgField->get<std::string>();
  }
  game_log::Debugf("ZeltSDKCallback type: {} msg: {}", *type, Abbreviate(msg));
  try {
    Dispatch(*type, msg);
  } catch (const std::exception& e) {
    // Game callbacks run from here; whatever they throw must not reach the frame loop.
    game_log::Errorf("ZeltSDKCallback: handling a type {} message failed: {}", *type, e.what());
  }
}

// Runs inside the caller's try block, so an exception from a handler ends only this message. The
// interface is looked up for each message and belongs to the world running at that moment.
void ZeltSDKCallback::Dispatch(int type, const std::string& msg) {
  ZeltSDKInterface& sdk = ZeltSDKManager::Interface();
  switch (type) {
    case kInitSuccess:
      RunHandler(sdk.OnInitSDKSuccessful);
      break;
    case kInitFail:
      RunHandler(sdk.OnInitSDKFail);
      break;
    case kRewardVideo:
      if (!sdk.OnRewardVideo) {
        // A second report of a paid video, or one that comes after the game gave up on it.
        game_log::Warnf(
            "ZeltSDKCallback: reward code \"{}\" with no open video request; nothing paid",
            Abbreviate(msg));
        break;
      }
      RunHandler(sdk.OnRewardVideo, msg);
      break;
    case kResource:
      RunHandler(sdk.OnResourceResult, msg);
      break;
    case kGameArchive:
      game_log::Infof("ZeltSDKCallback archive: {}", Abbreviate(msg));
      RunHandler(sdk.OnGameArchiveResult, msg);
      break;
    case kBlockedWords: {
      // Splits at the first underscore: "True_false" gives split 4 and the words "True" and
      // "false". In "true_false_x" the second word is "false_x", so the answer is refused.
      const std::size_t split = msg.find('_');
      const std::optional<bool> first = split != std::string::npos
                                            ? ParseBoolWord(std::string_view(msg).substr(0, split))
                                            : std::nullopt;
      const std::optional<bool> second =
          split != std::string::npos ? ParseBoolWord(std::string_view(msg).substr(split + 1))
                                     : std::nullopt;
      if (!first || !second) {
        game_log::Errorf(
            "ZeltSDKCallback: ignored a blocked-words answer that is not two words true/false: {}",
            Abbreviate(msg));
        return;
      }
      RunHandler(sdk.OnBlockedWordsResult, *first, *second);
      break;
    }
    case kAdStatus:
      DispatchAdStatus(msg);
      break;
    case kThirdParty:
      RunHandler(sdk.OnThirdPartyResult, msg);
      break;
    default:
      break;  // types of other SDK features this game does not use
  }
}

// Fills a local AdParams and hands it over only once all fields have passed, so a handler does not
// see a half-read status.
void ZeltSDKCallback::DispatchAdStatus(const std::string& msg) {
  std::string error;
  const std::optional<nlohmann::json> status =
      device::ParseUntrustedJsonObject(msg, kMessageLimits, error);
  if (!status) {
    game_log::Errorf("ZeltSDKCallback: ignored an ad status that is {}: {}", error,
                     Abbreviate(msg));
    return;
  }
  AdParams params;
  params.platform = "android";
  // Text fields: present and non-empty (adSource: present) ones are taken; another type is bad.
  const auto readText = [&](const char* key, std::string& out, bool keepEmpty) {
    const auto field = status->find(key);
    // An absent or null field counts as success and leaves the default of AdParams in place; only
    // a value of another type makes the lambda return false.
    if (field == status->end() || field->is_null()) return true;
    if (!field->is_string()) return false;
    const std::string& text = field->get_ref<const std::string&>();
    if (keepEmpty || !text.empty()) out = text;
    return true;
  };
  const auto readInt = [&](const char* key, int& out) {
    const auto field = status->find(key);
    if (field == status->end() || field->is_null()) return true;
    const std::optional<int> value = ReadInt32(*field);
    if (!value) return false;
    out = *value;
    return true;
  };
  if (!readText("adCode", params.adCode, false) || !readText("error", params.error, false) ||
      !readText("adSource", params.adSource, true) || !readInt("adType", params.adType) ||
      !readInt("adStatus", params.adStatus)) {
    game_log::Errorf("ZeltSDKCallback: ignored an ad status with a field of the wrong type: {}",
                     Abbreviate(msg));
    return;
  }
  ZeltSDKInterface& sdk = ZeltSDKManager::Interface();
  // An ad type without a handler slot gives nullptr and the status is dropped without a log line.
  // A known type whose slot is empty ends in RunHandler, which does nothing.
  if (ZeltSDKInterface::AdResult* handler = sdk.ResultHandlerFor(params.adType))
    RunHandler(*handler, params);
}

}  // namespace publisher
