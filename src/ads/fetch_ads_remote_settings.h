#pragma once
// Receives remote ad settings and hands them to the stored record.
#include <string>

#include "platform/engine/component.h"

namespace ads {

class FetchAdsRemoteSettings final : public engine::Behaviour {
  GAME_COMPONENT(FetchAdsRemoteSettings)
 public:
  bool hasInitialized = false;

  void Initialize() { hasInitialized = true; }
  /// Saves `data` as the remote settings; texts shorter than 3 characters are ignored.
  void ParseData(const std::string& data);

  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace ads
