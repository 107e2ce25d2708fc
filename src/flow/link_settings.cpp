/*
 * Reads up to three link addresses from a JSON file and opens them through the parental gate. Each
 * key is read on its own, so one bad value leaves the other links usable, and an unreadable file
 * yields empty addresses instead of an error for the caller. Both ways of opening hand back the
 * gate's own result.
 */
#include "flow/link_settings.h"

#include <nlohmann/json.hpp>

#include "gate/gated_links.h"
#include "platform/device/device_locator.h"
#include "platform/device/untrusted_json.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace flow {
namespace {

// A links file is a handful of short addresses; anything bigger or deeper is not one.
constexpr device::JsonLimits kLimits{16 * 1024, 2};

// Writes `out` only when the key holds text. A missing key is skipped silently, while a value such
// as 5 is logged; either way `out` keeps its empty default.
void ReadLink(const nlohmann::json& doc, const std::string& file, const char* key, std::string& out) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  // Must come before get<std::string>(), which throws on a value that is not a string.
  if (!it->is_string()) {
    game_log::Errorf("{}: \"{}\" must be text; that link stays closed", file, key);
    return;
  }
  out = it->get<std::string>();
}

}  // namespace

LinkSettings LinkSettings::Load(const std::filesystem::path& file) {
  LinkSettings links;
  const std::string label = file.string();
  const device::JsonObjectFile read = device::ReadUntrustedJsonObjectFile(file, kLimits);
  if (!read.object) {
    // Only a missing file is a warning: the file is optional, a broken one is a mistake.
    if (read.status == device::JsonObjectFile::Status::Missing)
      game_log::Warnf("{}: no links file; the link buttons open nothing", label);
    else
      game_log::Errorf("{}: not a JSON object of links ({}); the link buttons open nothing", label, read.error);
    return links;
  }
  const nlohmann::json& doc = *read.object;
  ReadLink(doc, label, "privacyPolicyUrl", links.privacyPolicyUrl);
  ReadLink(doc, label, "storePageUrl", links.storePageUrl);
  ReadLink(doc, label, "developerPageUrl", links.developerPageUrl);
  return links;
}

LinkSettings LinkSettings::LoadForCurrentWorld() {
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) return {};
  return Load(world->resources().dataDir() / "config" / kFileName);
}

bool LinkSettings::Open(std::string_view url, std::string_view what) {
  return gate::OpenUrlBehindGate(what, std::string(url));
}

bool LinkSettings::OpenStorePage() const {
  if (!storePageUrl.empty()) return Open(storePageUrl, "Store page");
  // Device services can be absent; the gate is then still called, with an empty identifier.
  const device::DeviceServices* services = device::CurrentDeviceServices();
  return gate::OpenStorePageBehindGate("Store page",
                                       services != nullptr ? services->app.identifier : "");
}

}  // namespace flow
