#pragma once
// Where the promotion handlers download their descriptors from: settings of the game
// (data/config/promo.json, every address empty as shipped), or the loopback promotion server
// the demo names on the command line.
#include <string>
#include <string_view>

#include "platform/engine/world.h"
#include "promo/promo_variant.h"

namespace promo {

class PromoSettings final : public engine::WorldExtension {
 public:
  /// Reads config/promo.json of the world's data folder (a missing file leaves every address
  /// empty; a broken one is logged and ignored).
  explicit PromoSettings(engine::World& world);

  static constexpr const char* kSettingsFile = "promo.json";

  /// The descriptor address of `row`; empty when none is set (every download then fails).
  [[nodiscard]] std::string DescriptorUrl(const PromoVariant& row) const;
  void SetDescriptorUrl(const PromoVariant& row, std::string url);
  /// Points every handler at a promotion server: `base` followed by "/promo/" and the row's
  /// cache file name ("http://127.0.0.1:8080/promo/Lumaroo_MoreApps.json"). Refused (logged)
  /// unless `base` is an http(s) address.
  bool UseServer(std::string_view base);

 private:
  std::string gif_, native_, self_, moreApps_;
  [[nodiscard]] std::string* Slot(const PromoVariant& row);
};

/// The settings of `world`.
[[nodiscard]] PromoSettings& Settings(engine::World& world);

}  // namespace promo
