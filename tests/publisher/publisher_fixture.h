#pragma once
// A test world whose activity bridge is the publisher's native-side stand-in, attached the way
// the desktop build attaches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_setting.h"
#include "platform/device/test/test_device_services.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/testing/test_world.h"
#include "publisher/native_stub/publisher_native_stub.h"
#include "publisher/zelt_sdk_callback.h"
#include "publisher/zelt_sdk_manager.h"

namespace publisher_test {

class PublisherFixture : public ::testing::Test {
 protected:
  PublisherFixture() {
    publisher::PublisherStubConfig config;
    config.interstitialSeconds = 1.0;
    config.rewardedSeconds = 2.0;
    config.splashSeconds = 0.5;
    auto stub = std::make_unique<publisher::PublisherNativeStub>(config);
    stub_ = stub.get();
    devices_.services.activity = std::move(stub);
    stub_->AttachTo(tw_.world());
  }

  /// Puts the build's channel setting into the scene before the bridge first looks at it.
  void UseChannel(core::ChannelType channel) {
    tw_.MakeObject("GameSetting").AddComponent<core::GameSetting>().appChannelType = channel;
  }
  /// Delivers `text` the way the native side does.
  bool Deliver(const std::string& text) {
    return tw_.world().SendMessage(publisher::ZeltSDKCallback::kObjectName,
                                   publisher::ZeltSDKCallback::kMethodName, text);
  }
  publisher::ZeltSDKManager& Manager() { return *publisher::ZeltSDKManager::Instance(); }
  float TimeScale() { return tw_.world().time().timeScale(); }

  testing_support::TestWorld tw_;
  device::TestDeviceServices& devices_ = tw_.Devices();
  publisher::PublisherNativeStub* stub_ = nullptr;
};

}  // namespace publisher_test
