#pragma once
// The ad-unit rotation of the mini-game channels: one per ad type, it walks the publisher's id
// list, reloads every 5 s of game time and stops after ten failed loads in a row. Showing and
// clicking belong to the platform subclasses.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/subscription.h"
#include "publisher/ad_params.h"

namespace engine {
class Behaviour;
}

namespace publisher {

class ZeltSDKInterface;

/// The publisher's ad configuration of the mini-game channels (ad-unit ids are settings).
struct ZeltAdConfig {
  std::vector<std::string> bannerAdvertId;
  std::vector<std::string> intersAdvertId;
  std::vector<std::string> incentiveVideoAdvertId;
  std::vector<std::string> nativeBannerAdvertId;
  std::vector<std::string> nativeIntersAdvertId;
  std::vector<std::string> nativeBigPictureAdvertId;
  std::vector<std::string> floatIconAdvertId;
  int bannerCloseCount = 0;

  /// The configuration of the current world (empty lists until the app fills them); the
  /// banner-close count it keeps starts at 0 in every run. Main thread.
  [[nodiscard]] static ZeltAdConfig& Shared();
};

class QorrAdInterface {
 public:
  static constexpr const char* TAG = "ZELTSDK-Mini-AD:";
  static constexpr float kReloadSeconds = 5.0f;
  static constexpr int kMaxFailedLoads = 9;

  /// `results` receives the ad events (its handlers may be unset); `config` the id lists.
  explicit QorrAdInterface(ZeltSDKInterface& results,
                           ZeltAdConfig& config = ZeltAdConfig::Shared());
  virtual ~QorrAdInterface() = default;
  QorrAdInterface(const QorrAdInterface&) = delete;
  QorrAdInterface& operator=(const QorrAdInterface&) = delete;

  /// Copies the id lists, loads once, then again every 5 s of game time while `host` lives.
  void Init(int type, engine::Behaviour& host);
  void loadAD(int type);
  void OnLoad(bool loaded, const std::string& msg);
  void OnShow(bool shown, const std::string& msg);
  void OnClose();
  void AdCallback(const std::string& id, int adStatus, int adType);
  void RewardCallBack(const std::string& code);

  std::vector<std::string> bannerAdvertId;
  std::vector<std::string> intersAdvertId;
  std::vector<std::string> incentiveVideoAdvertId;
  std::vector<std::string> nativeBannerAdvertId;
  std::vector<std::string> nativeIntersAdvertId;
  std::vector<std::string> nativeBigPictureAdvertId;
  std::vector<std::string> floatIconAdvertId;
  bool isload = false;
  bool isShow = false;
  std::string adid;
  int nextnum = 0;
  int failnum = 0;
  int adtype = 0;

 protected:
  /// Asks the platform to load `id`; the platform subclasses do it, the base does nothing.
  virtual void LoadPlatformAd(const std::string& /*id*/) {}

 private:
  void ScheduleReload(engine::Behaviour& host);
  const std::vector<std::string>* ListFor(int type) const;

  ZeltSDKInterface& results_;
  ZeltAdConfig& config_;
  /// The host's reload timer runs while this lives, so a rotation destroyed first is not touched.
  engine::Subscription reload_;
};

}  // namespace publisher
