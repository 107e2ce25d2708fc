#pragma once
// The phone's vibrator: tools buzz when they touch the hair.

namespace device {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  Vibrator(const Vibrator&) = delete;
  Vibrator& operator=(const Vibrator&) = delete;

  /// Runs the vibrator for `milliseconds`; zero or less does nothing (logged).
  virtual void Vibrate(int milliseconds) = 0;

 protected:
  Vibrator() = default;
};

}  // namespace device
