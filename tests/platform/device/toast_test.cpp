/*
 * Checks how long toasts stay visible and what is remembered of them. Both toast classes take
 * their time from a clock function, so the tests move time by hand instead of sleeping.
 */
#include <gtest/gtest.h>

#include "platform/device/desktop/desktop_toast.h"
#include "platform/device/test/recording_toast.h"
#include "platform/log/log.h"

namespace {

using namespace std::chrono_literals;

// The function returned by Fn holds a pointer to this object, so the clock must stay in place and
// outlive the toast that uses it.
struct ManualClock {
  std::chrono::steady_clock::time_point now{};
  device::ToastClock Fn() {
    return [this] { return now; };
  }
};

TEST(DesktopToast, LogsAndExpiresShortBeforeLong) {
  ManualClock clock;
  device::DesktopToast toast(clock.Fn());
  game_log::LogCapture log;
  toast.Show("Sorry, No Internet Connection!", true);
  toast.Show("Not loaded", false);
  EXPECT_TRUE(log.Contains("Toast: Sorry, No Internet Connection!"));
  EXPECT_EQ(toast.Visible(), (std::vector<std::string>{"Sorry, No Internet Connection!", "Not loaded"}));
  clock.now += 1999ms;
  EXPECT_EQ(toast.Visible().size(), 2u);
  // At exactly 2000 ms the short toast is gone; the long one is gone by 3500 ms.
  clock.now += 1ms;
  EXPECT_EQ(toast.Visible(), std::vector<std::string>{"Sorry, No Internet Connection!"});
  clock.now += 1500ms;
  EXPECT_TRUE(toast.Visible().empty());
}

TEST(DesktopToast, ABurstKeepsOnlyTheNewest) {
  ManualClock clock;
  device::DesktopToast toast(clock.Fn());
  for (int i = 0; i < 10; ++i) toast.Show(std::to_string(i), false);
  // Ten are shown at the same instant, so the first six go because of the cap of four and not
  // because of age.
  EXPECT_EQ(toast.Visible(), (std::vector<std::string>{"6", "7", "8", "9"}));
}

TEST(RecordingToast, KeepsTheWholeHistoryPastExpiry) {
  ManualClock clock;
  device::RecordingToast toast(clock.Fn());
  toast.Show("Image Save To Gallery", true);
  clock.now += 10s;
  toast.Show("Not loaded", false);
  EXPECT_EQ(toast.Visible(), std::vector<std::string>{"Not loaded"});
  EXPECT_EQ(toast.Shown(), (std::vector<device::ShownToast>{{"Image Save To Gallery", true}, {"Not loaded", false}}));
}

}  // namespace
