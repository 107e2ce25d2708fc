/*
 * Turns the calls of the publisher interface into calls on the activity bridge. Commands go
 * through Send, which adds the audience record in families mode, and yes/no questions go through
 * Query. The class declares no fields of its own: both paths fetch the bridge afresh through
 * Activity(). Failures never reach the caller as errors, since a lost command is only logged and
 * an unanswered query yields false or 0.
 */
#pragma once
// The Android channel: commands are typed messages to the current activity's
// "ReciveMessageFromVantor", queries call the activity method of the same name. Answers come
// back as messages to "ZeltReceive" (ZeltSDKCallback).
#include <cstdint>
#include <string>
#include <string_view>

#include "publisher/zelt_sdk_interface.h"

namespace device {
class ActivityBridge;
}

namespace publisher {

class ZeltSDKInterfaceAndroid final : public ZeltSDKInterface {
 public:
  /// Outbound message types of the activity protocol.
  enum MessageType : int {
    // The number itself is sent to the activity, so existing values must not change. Each is
    // written out because the sequence has gaps: after 5 an implicit value would be 6, not 8.
    kShowInters = 3,
    kShowBanner = 4,
    kShowReward = 5,
    kExit = 8,
    kShowSplash = 11,
    kGetGameObbRes = 12,
    kOpenforum = 13,
    kHideBanner = 14,
    kHideBigNative = 16,
    kOpenMoreGame = 18,
    kShowBigNative = 19,
    kUmCustomEvent = 20,
    kUmRegisterEvent = 24,
    kSetGameArchive = 25,
    kGetGameArchive = 26,
    kSetVibrator = 28,
    kGetBlockedWords = 30,
    kClearGameArchive = 31,
    kShowHiddenVideo = 32,
    kShowFloatIcon = 34,
    kHideFloatIcon = 35,
    kCentermutualPush = 37,
    kSetUserProperty = 38,
    kShowProtocol = 40,
    kShowUserAgreement = 41,
    kShowNativeLucency = 42,
    kHideNativeLucency = 43,
    kCrossPushAction = 44,
  };
  // Passed to the bridge letter for letter, so this spelling is part of the protocol.
  static constexpr std::string_view kCommandMethod = "ReciveMessageFromVantor";
  /// Families mode: the keys of the audience record sent as the third argument of every
  /// message ({"childDirected":true,"maxAdContentRating":"G"}).
  static constexpr const char* kChildDirectedKey = "childDirected";
  static constexpr const char* kContentRatingKey = "maxAdContentRating";
  [[nodiscard]] static std::string AudienceField();

  [[nodiscard]] std::string_view ClassName() const override { return "ZeltSDKInterfaceAndroid"; }

  // False also covers a missing answer; ZeltSDKManager then runs onAdShowFailed instead of sending
  // the show command.
  bool getIntersFlag() override { return Query("getIntersFlag"); }
  bool getVideoFlag() override { return Query("getVideoFlag"); }
  bool getHiddenVideoFlag() override { return Query("getHiddenVideoFlag"); }
  bool getBigNativeFlag() override { return Query("getBigNativeFlag"); }
  bool getFloatIconFlag() override { return Query("getFloatIconFlag"); }
  bool getNativeLucencyFlag() override { return Query("getNativeLucencyFlag"); }
  [[nodiscard]] bool isSupportExit() { return Query("isSupportExit"); }
  [[nodiscard]] bool getCustomSwitch() { return Query("getCustomSwitch"); }
  /// 0 when the activity does not answer.
  [[nodiscard]] int requestChannelValue();
  /// 0 when the activity does not answer.
  [[nodiscard]] std::int64_t getNewTime();

  // Commands without data still send an empty payload, which keeps the argument count the same for
  // every type.
  void ShowSplash() override { Send(kShowSplash); }
  void ShowBanner(const std::string& msg) override { Send(kShowBanner, msg); }
  void HideBanner() override { Send(kHideBanner); }
  void ShowInters() override { Send(kShowInters); }
  // A failed send is not reported back, so the manager's pause then lasts until a result or its
  // time limit ends it.
  void ShowReward() override { Send(kShowReward); }
  void ShowHiddenVideo() override { Send(kShowHiddenVideo); }
  void showBigNative() override { Send(kShowBigNative); }
  void hideBigNative() override { Send(kHideBigNative); }
  // Sent as a JSON object: (0.5, 2) becomes {"PosX":0.5,"PosY":2.0}.
  void ShowFloatIcon(float posx, float posy) override;
  void HideFloatIcon() override { Send(kHideFloatIcon); }
  void ShowNativeLucency(float posx, float posy) override;
  void HideNativeLucency() override { Send(kHideNativeLucency); }
  // Data that parses is nested as JSON, so "level" with {"n":3} sends
  // {"data":{"n":3},"eventId":"level"}. Refused data goes as a plain string, and null or empty
  // data leaves the key out.
  void UmCustomEvent(const std::string& eventId,
                     const std::optional<std::string>& eventData) override;
  void UmRegisterEvent(const std::string& eventName) override { Send(kUmRegisterEvent, eventName); }
  void setUserProperty(const std::string& param) override { Send(kSetUserProperty, param); }
  void Exit() override { Send(kExit); }

  void getGameObbRes(const std::string& version) { Send(kGetGameObbRes, version); }
  void Openforum() { Send(kOpenforum); }
  void OpenMoreGame() { Send(kOpenMoreGame); }
  void setGameArchive(const std::string& data) { Send(kSetGameArchive, data); }
  void getGameArchive(const std::string& data) { Send(kGetGameArchive, data); }
  void clearGameArchive(const std::string& data) { Send(kClearGameArchive, data); }
  // The payload is text, so 50 is sent as "50".
  void setVibrator(int time) { Send(kSetVibrator, std::to_string(time)); }
  void getBlockedWords(const std::string& words) { Send(kGetBlockedWords, words); }
  void CentermutualPush(const std::string& valueType) { Send(kCentermutualPush, valueType); }
  void showProtocol() { Send(kShowProtocol); }
  void showUserAgreement() { Send(kShowUserAgreement); }
  void CrossPushAction(const std::string& type) { Send(kCrossPushAction, type); }

 private:
  /// A failed call is logged; the game goes on.
  void Send(int type, const std::string& payload = {});
  bool Query(std::string_view method);
  // Null when there are no device services or no activity, so callers check it first. The services
  // keep ownership; use the pointer for one call and don't store it.
  static device::ActivityBridge* Activity();
};

}  // namespace publisher
