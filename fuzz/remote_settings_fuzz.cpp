// Any text as the ad settings stored under "AdsSettings_Key" (a remote download put it there).
// FromJson takes it or refuses it with a reason; what it takes survives ToJson and FromJson
// unchanged. Load, on one world kept for the run, either applies the text or restores and
// stores the built-in values: afterwards the store always holds a text FromJson takes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ads_remote_settings.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "remote_settings_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

struct Harness {
  std::unique_ptr<store::KeyValueStore> prefs = store::KeyValueStore::InMemory();
  std::unique_ptr<engine::World> world;
  Harness() {
    engine::WorldOptions options;
    options.dataDir = GAME_FUZZ_DATA_DIR;  // the built-in RemoteSettings asset
    world = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(), options);
    world->SetStore(prefs.get());
  }
};

Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game_log::SetConsoleEnabled(false);
  harness = new Harness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const ads::AdsRemoteSettings base;
  const auto parsed = ads::AdsRemoteSettings::FromJson(text, base, error);
  if (!parsed && error.empty()) Fail("refused without a reason", text.substr(0, 200));
  if (parsed) {
    const std::string stored = parsed->ToJson();
    const auto again = ads::AdsRemoteSettings::FromJson(stored, ads::AdsRemoteSettings{}, error);
    if (!again || !(*again == *parsed)) Fail("ToJson does not read back the same", stored);
  }

  store::KeyValueStore& prefs = harness->world->prefs();
  prefs.SetString(ads::AdsRemoteSettings::prefsKey, text);
  ads::AdsRemoteSettings& record = ads::AdsRemoteSettings::Instance();
  record.Load();
  const std::string after = prefs.GetString(ads::AdsRemoteSettings::prefsKey);
  const auto reread = ads::AdsRemoteSettings::FromJson(after, ads::AdsRemoteSettings{}, error);
  if (!reread) Fail("Load left a stored text it cannot read", after.substr(0, 200));
  if (parsed && after != text) Fail("Load replaced a usable text", text.substr(0, 200));
  return 0;
}
