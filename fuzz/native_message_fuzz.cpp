// Any text as a message from the publisher's native side, delivered the way the native side
// delivers it (to "ZeltReceive", method recieveMessageFromAndroid) on one Android-channel world
// kept for the whole run. A message is handled or logged and ignored; it never crashes, never
// throws past the frame loop, and a handler only ever hears fields of the protocol's types.
//
// A first byte of 0x01, 0x02 or 0x03 wraps the rest as the "msg" text of an ad status (14), a
// blocked-words answer (13) or a reward code (7), so the inner readers see arbitrary text too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/device/device_locator.h"
#include "core/game_setting.h"
#include "platform/device/test/test_device_services.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "publisher/native_stub/publisher_native_stub.h"
#include "publisher/zelt_sdk_callback.h"
#include "publisher/zelt_sdk_interface.h"
#include "publisher/zelt_sdk_manager.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "native_message_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

void CheckAdParams(const publisher::AdParams& p, int expectedType) {
  if (p.platform != "android") Fail("ad status with a platform other than android", p.platform);
  if (p.adType != expectedType)
    Fail("ad status reached the handler of another type", std::to_string(p.adType));
}

/// One run of the game on the Android channel: built once, since a world is slow to make.
struct Harness {
  std::unique_ptr<store::KeyValueStore> prefs = store::KeyValueStore::InMemory();
  std::unique_ptr<engine::World> world;
  device::TestDeviceServices devices = device::MakeTestDeviceServices();

  Harness() {
    engine::WorldOptions options;
    options.dataDir = "/nonexistent-fuzz-data";
    world = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(), options);
    world->SetStore(prefs.get());
    auto stub = std::make_unique<publisher::PublisherNativeStub>(publisher::PublisherStubConfig{});
    stub->AttachTo(*world);
    devices.services.activity = std::move(stub);
    device::AttachDeviceServices(*world, &devices.services);
    world->CreateObject("GameSetting").AddComponent<core::GameSetting>().appChannelType =
        core::ChannelType::Android;
    if (publisher::ZeltSDKManager::Instance() == nullptr) Fail("setup", "no ZeltSDKManager");
    InstallCheckingHandlers();
  }

  // Each ad type's handler checks it only hears its own type; the text handlers accept any
  // text, which is what the protocol allows.
  static void InstallCheckingHandlers() {
    publisher::ZeltSDKInterface& sdk = publisher::ZeltSDKManager::Interface();
    for (int adType = 1; adType <= 7; ++adType) {
      if (auto* handler = sdk.ResultHandlerFor(adType))
        *handler = [adType](const publisher::AdParams& p) { CheckAdParams(p, adType); };
    }
    sdk.OnRewardVideo = [](const std::string&) {};
    sdk.OnResourceResult = [](const std::string&) {};
    sdk.OnGameArchiveResult = [](const std::string&) {};
    sdk.OnThirdPartyResult = [](const std::string&) {};
    sdk.OnBlockedWordsResult = [](bool, bool) {};
    sdk.OnInitSDKSuccessful = [] {};
    sdk.OnInitSDKFail = [] {};
  }
};

Harness* harness = nullptr;

std::string Wrapped(int type, std::string_view msg) {
  nlohmann::json message = {{"type", type}, {"msg", std::string(msg)}};
  // Bytes that are not UTF-8 cannot be written as JSON text; replace them as a sender would.
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game_log::SetConsoleEnabled(false);
  harness = new Harness();  // kept to the end of the process, as the game keeps its world
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string message;
  if (!text.empty() && text[0] == '\x01') {
    message = Wrapped(publisher::ZeltSDKCallback::kAdStatus, text.substr(1));
  } else if (!text.empty() && text[0] == '\x02') {
    message = Wrapped(publisher::ZeltSDKCallback::kBlockedWords, text.substr(1));
  } else if (!text.empty() && text[0] == '\x03') {
    message = Wrapped(publisher::ZeltSDKCallback::kRewardVideo, text.substr(1));
  } else {
    message.assign(text);
  }
  engine::World& world = *harness->world;
  if (!world.SendMessage(publisher::ZeltSDKCallback::kObjectName,
                         publisher::ZeltSDKCallback::kMethodName, message)) {
    Fail("the receiving object is gone", message.substr(0, 200));
  }
  world.Tick();
  return 0;
}
