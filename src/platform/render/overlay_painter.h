#pragma once
// Drawing on top of everything else after the frame (toasts, the stand-in's fake ads).
#include <string_view>

#include "platform/engine/math.h"

namespace render {

/// A rectangle in screen points: design units, origin at the bottom left (like the pointer).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class OverlayPainter {
 public:
  virtual ~OverlayPainter() = default;
  virtual void FillRect(ScreenRect rect, engine::Color color) = 0;
  virtual void FillRoundedRect(ScreenRect rect, float radius, engine::Color color) = 0;
  /// One line (or several split at '\n') centred on `centre`.
  virtual void DrawText(std::string_view text, engine::Vec2 centre, int fontSize,
                        engine::Color color) = 0;
  /// Size in design units the text would take.
  [[nodiscard]] virtual engine::Vec2 MeasureText(std::string_view text, int fontSize) = 0;

 protected:
  OverlayPainter() = default;
};

}  // namespace render
