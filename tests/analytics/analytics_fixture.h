#pragma once
// A test world (with its scripted device services) and a recording event sink.
#include <gtest/gtest.h>

#include "analytics/analytics_manager.h"
#include "analytics/event_sink.h"
#include "analytics/send_events.h"
#include "platform/device/test/test_device_services.h"
#include "platform/testing/test_world.h"

namespace analytics_test {

class AnalyticsFixture : public ::testing::Test {
 protected:
  AnalyticsFixture() : sinkScope_(sink_) {}

  testing_support::TestWorld tw_;
  device::TestDeviceServices& devices_ = tw_.Devices();
  analytics::RecordingEventSink sink_;
  analytics::ScopedEventSink sinkScope_;
};

}  // namespace analytics_test
