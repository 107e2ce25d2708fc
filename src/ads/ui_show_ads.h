#pragma once
// Shows or hides publisher ads when its object starts, is enabled, disabled or destroyed, as
// the scene's lists say: ads placed by the scene rather than by play code.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace ads::Gorbleton {

enum class adsType { Banner = 0, Inters = 1, BigNative = 2 };
GAME_ENUM_NAMES(adsType, Banner, Inters, BigNative)

class UIShowAds final : public engine::Behaviour {
  GAME_COMPONENT(UIShowAds)
 public:
  std::vector<adsType> StartShowList, StartHidenList;
  std::vector<adsType> OnEnableShowList, OnEnableHidenList;
  std::vector<adsType> OnDestroyShowList, OnDestroyHidenList;
  std::vector<adsType> OnDisableShowList, OnDisableHidenList;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void ShowAds(adsType ads);
  static void HidenAds(adsType ads);

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  static void Run(const std::vector<adsType>& show, const std::vector<adsType>& hide);
};

}  // namespace ads::Gorbleton
