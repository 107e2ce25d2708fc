/*
 * Gates ad requests on the device's families-mode switch: each query reads the switch afresh, and
 * with it off requests stay untouched and ads are allowed. With it on, app-open ads are refused
 * outright, while interstitials depend on the play state of the current world. The one piece of
 * state is a per-world flag that keeps the summary table from being logged again.
 */
#include "ads/families_ad_rules.h"

#include "core/families_play.h"
#include "platform/device/app_identity.h"
#include "platform/engine/per_world.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace ads {
namespace {

// Kept with the world rather than in a static, so a new world in the same process logs the table
// once more.
struct TableLogged final : engine::WorldExtension {
  explicit TableLogged(engine::World& /*world*/) {}
  bool done = false;
};

}  // namespace

bool FamiliesAdRules::On() { return device::FamiliesModeOn(); }

void FamiliesAdRules::Mark(AdImpressionData& request) {
  if (!On()) return;
  request.ChildDirected = true;
  // Built, not assigned from the literal: GCC 12 sees a false overlap in that assignment.
  request.MaxAdContentRating = std::string(kGeneralAudiences);
}

bool FamiliesAdRules::AppOpenAllowed(std::string_view who) {
  if (!On()) return true;
  game_log::Infof("{}: families mode shows no app-open ad", who);
  return false;
}

bool FamiliesAdRules::InterstitialAllowed(std::string_view who) {
  if (!On()) return true;
  engine::World* world = engine::World::CurrentOrNull();
  // Without a world the play state cannot be asked, so the answer is no.
  if (world == nullptr) return false;
  // A null reason means the ad may show; otherwise the text goes into the log line.
  if (const char* why = core::FamiliesPlay::WhyNoFullScreenAd(*world)) {
    game_log::Infof("{}: families mode shows no interstitial now ({})", who, why);
    return false;
  }
  return true;
}

void FamiliesAdRules::LogTableOnce() {
  if (!On()) return;
  TableLogged* logged = engine::CurrentExtensionOrNull<TableLogged>();
  // With no extension to hold the flag nothing is logged, and a later call can still do it.
  if (logged == nullptr || logged->done) return;
  logged->done = true;
  game_log::Info(
      "families mode, what changed in the ads:\n"
      "  app-open ads          none\n"
      "  splash ad at launch   none\n"
      "  interstitials         not before the first finished play, never between its steps\n"
      "  hidden videos         none (their reward comes at once); rewarded videos only from a\n"
      "                        button the child pressed\n"
      "  every ad request      child-directed, general audiences (G), in the SDK seam and the\n"
      "                        publisher messages\n"
      "  advertising id        never read or sent; no device ids in analytics events\n"
      "  full-screen ads       closable after 5 s at most\n"
      "  links out, permission behind a grown-up's gate");
}

}  // namespace ads
