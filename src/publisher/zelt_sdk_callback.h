#pragma once
// Receives the native side's messages: it addresses text to the object "ZeltReceive" and the
// method recieveMessageFromAndroid, delivered on the main thread. A message that is not what
// the protocol says (not JSON, wrong types, too big) is logged and ignored.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace publisher {

class ZeltSDKCallback final : public engine::Behaviour {
  GAME_COMPONENT(ZeltSDKCallback)
 public:
  static constexpr std::string_view kObjectName = "ZeltReceive";
  static constexpr std::string_view kMethodName = "recieveMessageFromAndroid";
  /// Larger messages are refused unread: no message of the protocol comes near this.
  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;

  /// Inbound message types.
  enum MessageType : int {
    kInitSuccess = 0,
    kInitFail = 1,
    kRewardVideo = 7,
    kResource = 8,
    kGameArchive = 12,
    kBlockedWords = 13,
    kAdStatus = 14,
    kThirdParty = 15,
  };

  /// {"type": <int or numeric text>, "msg": <text>}, dispatched to the channel interface.
  void recieveMessageFromAndroid(std::string data);

  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  static void Dispatch(int type, const std::string& msg);
  static void DispatchAdStatus(const std::string& msg);
};

}  // namespace publisher
