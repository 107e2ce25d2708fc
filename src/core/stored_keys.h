#pragma once
// Every key the game keeps in the stored settings. Absent keys read as the store's defaults
// (0, 0.0, empty); no key is ever deleted.
#include <array>
#include <string_view>

namespace core::stored_keys {

/// int: 1 once the character menu opened its privacy panel on the first run.
inline constexpr std::string_view kPrivacy = "Privacy";

/// int: lock-object keys of the seven designs that finishing another design unlocks. Other
/// lock objects are named in the scene layouts; their name is their key.
inline constexpr std::string_view kStyle2btnLock = "style2btnLock";
inline constexpr std::string_view kStyle3btnLock = "style3btnLock";
inline constexpr std::string_view kStyle6btnLock = "style6btnLock";
inline constexpr std::string_view kStyle8btnLock = "style8btnLock";
inline constexpr std::string_view kStyle10btnLock = "style10btnLock";
inline constexpr std::string_view kStyle12btnLock = "style12btnLock";
inline constexpr std::string_view kStyle14btnLock = "style14btnLock";
inline constexpr std::array<std::string_view, 7> kDesignLockKeys = {
    kStyle2btnLock,  kStyle3btnLock,  kStyle6btnLock, kStyle8btnLock,
    kStyle10btnLock, kStyle12btnLock, kStyle14btnLock};

/// int: the player's coin balance.
inline constexpr std::string_view kTotalCoins = "TotalCoins";
/// float: completed plays towards the next free character (offered at 5.0, then back to 0).
inline constexpr std::string_view kPlayTime = "PlayTime";
/// int: index, among the still-locked characters, of the one the free offer shows.
inline constexpr std::string_view kShowChar = "ShowChar";
/// int: 1 once the player answered the storage-permission panel.
inline constexpr std::string_view kPermissionPopUpTrue = "PermissionPopUpTrue";
/// int: 1 storage allowed, 0 cancelled; written only.
inline constexpr std::string_view kPermissionAccepted = "PermissionAccepted";
/// int: 1 once the player accepted the ad layer's privacy policy.
inline constexpr std::string_view kPrivacyPolicy = "PrivacyPolicy";
/// int: written 1 at the first app-open check; its presence allows later app-open ads.
inline constexpr std::string_view kShowAppOpen = "ShowAppOpen";
/// text: the last remote ad settings (JSON).
inline constexpr std::string_view kAdsSettings_Key = "AdsSettings_Key";
/// int: 1 suppresses banners, medium rectangles, interstitials and app-open ads.
inline constexpr std::string_view kRemoveAds = "RemoveAds";
/// int: written 1 when the consent panel opens; never read.
inline constexpr std::string_view kAppOpenAd = "AppOpenAd";
/// int: the score of the ad test panel.
inline constexpr std::string_view kScore = "Score";
/// int: launch-scenario switch of the timed ads; read only.
inline constexpr std::string_view kGameLaunchMisWold = "GameLaunchMisWold";
/// int: written 0 at launch when the switch is 0; never read.
inline constexpr std::string_view kGameScenario = "GameScenario";

}  // namespace core::stored_keys
