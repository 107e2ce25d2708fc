#pragma once
// The gallery photo: the camera button captures the whole screen into the device's photo
// gallery, in the app's own album. The game explains the storage permission with its own
// panel before the system is ever asked.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace photo {

class TakeImg final : public engine::Behaviour {
  GAME_COMPONENT(TakeImg)
 public:
  static constexpr const char* kPermission = "android.permission.WRITE_EXTERNAL_STORAGE";

  /// Hidden while the picture is taken, shown again one frame and 2 s after it was saved.
  std::vector<engine::ObjectRef> ToFlase;
  /// The game's permission panel; its allow and cancel buttons call GetPermission and
  /// CancelPermission.
  engine::ObjectRef PermissionPanel;

  /// Camera button: the panel until the player has answered it, then the system request and
  /// the capture.
  void CaptureScreenshot();
  /// Allow: the answer is kept, the capture runs at once.
  void GetPermission();
  /// GetPermission once the parental gate (families mode) has let it through.
  void GetPermissionNow();
  /// Cancel: the answer is kept; the next press asks the system directly.
  void CancelPermission();

  /// "{product}_Capture{0}_yyyy-MM-dd_HH-mm-ss.png" (the gallery fills the "{0}").
  [[nodiscard]] static std::string GalleryFileName(std::string_view product, const std::tm& time);

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  engine::Task TakeScreenshotAndSave();
};

}  // namespace photo
