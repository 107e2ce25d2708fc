#pragma once
// Which distribution channel and analytics service this build targets; the publisher bridge
// picks its interfaces from it. Both fields are set in the scene.
#include "platform/engine/scene_singleton.h"
#include "platform/engine/fields.h"

namespace core {

enum class ChannelType { Android = 0, Ios = 1, WeiXin = 2, TiKTok = 3, NoAd = 4 };
enum class AnalyticsType { NoAnalytics = 0, GravityEngine = 1 };
GAME_ENUM_NAMES(ChannelType, Android, Ios, WeiXin, TiKTok, NoAd)
GAME_ENUM_NAMES(AnalyticsType, NoAnalytics, GravityEngine)

class GameSetting final : public engine::SceneSingleton<GameSetting> {
  GAME_COMPONENT(GameSetting)
 public:
  ChannelType appChannelType = ChannelType::Android;
  AnalyticsType analyticsType = AnalyticsType::NoAnalytics;

  [[nodiscard]] bool IsAndroid() const { return appChannelType == ChannelType::Android; }
  [[nodiscard]] bool IsIos() const { return appChannelType == ChannelType::Ios; }
  [[nodiscard]] bool IsWeiXin() const { return appChannelType == ChannelType::WeiXin; }
  [[nodiscard]] bool IsTiKTok() const { return appChannelType == ChannelType::TiKTok; }
  [[nodiscard]] bool IsNoAd() const { return appChannelType == ChannelType::NoAd; }
  [[nodiscard]] bool isGravityEngine() const {
    return analyticsType == AnalyticsType::GravityEngine;
  }

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace core
