#pragma once
// A test world with the scripted device services attached and a recording event sink.
#include <gtest/gtest.h>

#include "analytics/analytics_manager.h"
#include "analytics/event_sink.h"
#include "analytics/send_events.h"
#include "platform/device/device_locator.h"
#include "platform/device/test/test_device_services.h"
#include "platform/testing/test_world.h"

namespace analytics_test {

class AnalyticsFixture : public ::testing::Test {
 protected:
  AnalyticsFixture() : devices_(device::MakeTestDeviceServices()), sinkScope_(sink_) {
    device::AttachDeviceServices(tw_.world(), &devices_.services);
    // The facade's statics live for the process; every test starts from launch values.
    analytics::SendEvents::IntersitialPlace.reset();
    analytics::SendEvents::RewardPlace.reset();
    analytics::AnalyticsManager::PlacementName.reset();
  }

  testing_support::TestWorld tw_;
  device::TestDeviceServices devices_;
  analytics::RecordingEventSink sink_;
  analytics::ScopedEventSink sinkScope_;
};

}  // namespace analytics_test
