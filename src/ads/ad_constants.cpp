/*
 * Answers yes-or-no questions about ads from the device's reachability and from integer flags in
 * the current world's key-value store, and maps each ad format to a test ad unit. The stored flags
 * go through Prefs, which looks the store up on every call, so nothing is cached here. With no
 * world or no store, each flag reads false and nothing is written.
 */
#include "ads/ad_constants.h"

#include "platform/device/device_locator.h"
#include "core/stored_keys.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace ads {
namespace {

// Without a store nothing can be remembered: the flags read as on a fresh install.
store::KeyValueStore* Prefs(const char* who) {
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr || !world->HasStore()) {
    game_log::Errorf("AdConstants.{}: no stored settings to read; using the defaults", who);
    return nullptr;
  }
  return &world->prefs();
}

}  // namespace

bool AdConstants::InternetAvailable() {
  device::DeviceServices* services = device::CurrentDeviceServices();
  // Missing services and a missing reachability source both count as offline, and both are ruled
  // out before the pointer is used.
  if (services == nullptr || !services->reachability) return false;
  return services->reachability->Current() != net::NetworkReachability::NotReachable;
}

bool AdConstants::AdsRemoved() {
  store::KeyValueStore* prefs = Prefs("AdsRemoved");
  // Only the exact value 1 counts: a missing key reads as 0, and a stored 2 gives false too.
  return prefs != nullptr && prefs->GetInt(core::stored_keys::kRemoveAds, 0) == 1;
}

bool AdConstants::PolicyAccepted() {
  store::KeyValueStore* prefs = Prefs("PolicyAccepted");
  return prefs != nullptr && prefs->GetInt(core::stored_keys::kPrivacyPolicy, 0) == 1;
}

bool AdConstants::ShowAppOpenAfterwards() {
  store::KeyValueStore* prefs = Prefs("ShowAppOpenAfterwards");
  if (prefs == nullptr) return false;
  // Presence of the key decides, not its value, so a stored 0 also answers true. Without a store
  // the mark can't be left, and each call answers false.
  if (prefs->HasKey(core::stored_keys::kShowAppOpen)) return true;
  prefs->SetInt(core::stored_keys::kShowAppOpen, 1);
  return false;
}

void AdConstants::AcceptPolicy() {
  store::KeyValueStore* prefs = Prefs("AcceptPolicy");
  if (prefs == nullptr) return;
  prefs->SetInt(core::stored_keys::kPrivacyPolicy, 1);
  prefs->Flush();
}

std::optional<std::string> AdConstants::GetAdmobTestID(analytics::AdFormat format) {
  // The network's own public test units: safe to request, they never pay or count.
  switch (format) {
    case analytics::AdFormat::Banner:
    case analytics::AdFormat::MREC:
      return "ca-app-pub-3940256099942544/6300978111";
    case analytics::AdFormat::Interstitial:
      return "ca-app-pub-3940256099942544/1033173712";
    case analytics::AdFormat::Rewarded:
      return "ca-app-pub-3940256099942544/5224354917";
    case analytics::AdFormat::AppOpen:
      return "ca-app-pub-3940256099942544/3419835294";
    case analytics::AdFormat::NativeAd:
      return "ca-app-pub-3940256099942544/2247696110";
  }
  return std::nullopt;
}

}  // namespace ads
