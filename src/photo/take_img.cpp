/*
 * Takes a photo of the screen for the device's gallery, with the permission steps around it.
 * CaptureScreenshot first shows the game's own panel until it has been answered, then asks the
 * gallery for permission, hides the listed objects and starts the coroutine that grabs, encodes
 * and saves. The panel's two answers are stored in the world's prefs, and accepting goes through
 * the parental gate before it leads back to CaptureScreenshot.
 */
#include "photo/take_img.h"

#include <fmt/format.h>

#include <ctime>

#include "core/stored_keys.h"
#include "gate/parental_gate.h"
#include "photo/general_script.h"
#include "photo/png_write_job.h"
#include "platform/device/device_locator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/screen_capture.h"
#include "platform/store/key_value_store.h"

namespace photo {
namespace {

namespace keys = core::stored_keys;

void SetAll(const std::vector<engine::ObjectRef>& objects, bool active) {
  for (const engine::ObjectRef& ref : objects)
    if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}

std::tm LocalNow() {
  // Shares the clock override of GeneralScript, so one fixed time governs the names of both kinds
  // of photo.
  if (const auto& fixed = GeneralScript::localTime.Get()) return fixed();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string TakeImg::GalleryFileName(std::string_view product, const std::tm& t) {
  // The doubled braces leave a literal {0} in the result: product "X" on 5 March 2024 at 09:07:04
  // gives "X_Capture{0}_2024-03-05_09-07-04.png".
  return fmt::format("{}_Capture{{0}}_{:04}-{:02}-{:02}_{:02}-{:02}-{:02}.png", product, t.tm_year + 1900,
                     t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

void TakeImg::CaptureScreenshot() {
  // Zero means the panel has not been answered. Accepting and cancelling both store 1, so later
  // presses skip the panel and go on to the gallery's permission.
  if (world().prefs().GetInt(keys::kPermissionPopUpTrue) == 0) {
    if (engine::GameObject* panel = PermissionPanel.Get())
      panel->SetActive(true);
    else
      game_log::Errorf("{}: no PermissionPanel is set; the camera cannot ask for the permission", gameObject().Path());
    return;
  }
  device::DeviceServices* services = device::CurrentDeviceServices();
  if (services == nullptr || !services->gallery) {
    game_log::Error("TakeImg: this device has no gallery; the photo is not taken");
    return;
  }
  if (services->gallery->RequestPermission(kPermission) != device::PermissionState::Granted) {
    services->toast->Show("You have to Accept this Permission to save Photo On your Gallery.", true);
    return;
  }
  game_log::Info("We have permission to access external storage!");
  // Hidden only after the early returns above, because the coroutine is what shows these objects
  // again.
  SetAll(ToFlase, false);
  StartCoroutine("TakeScreenshotAndSave", TakeScreenshotAndSave());
}

engine::Task TakeImg::TakeScreenshotAndSave() {
  co_await engine::WaitForEndOfFrame{};
  render::RgbaImage screen = render::CaptureScreen(world());
  device::DeviceServices* services = device::CurrentDeviceServices();
  // Starts false, so an empty capture, a failed encoding or a refused save all end in the "could
  // not be saved" message.
  bool saved = false;
  if (!screen.empty() && services != nullptr) {
    services->vibrator->Vibrate(50);
    // The name is made before the waits, so it carries the time of the capture and not that of the
    // finished encoding.
    const std::string name = GalleryFileName(services->app.productName, LocalNow());
    // Without a file the job only encodes, and written() stays false; success is read from png()
    // below.
    auto job = PngWriteJob::Start(std::move(screen));
    co_await engine::NextFrame{};
    job->WaitIfSimulated(world());
    co_await engine::WaitUntil{[j = job.get()] { return j->done(); }};
    services = device::CurrentDeviceServices();  // the world's services, still attached
    if (services != nullptr && !job->png().empty()) {
      const device::GallerySave result =
          services->gallery->SaveImageToGallery(job->png(), services->app.productName + " Captures", name);
      game_log::Infof("Permission result: {}", device::PermissionStateName(result.permission));
      // Permission alone is not enough: the gallery must also name the file it made.
      saved = result.permission == device::PermissionState::Granted && !result.file.empty();
    }
  }
  // The player is told the truth: a photo that did not reach the gallery is not "saved".
  if (services != nullptr)
    services->toast->Show(saved ? "Image Save To Gallery" : "Sorry, the photo could not be saved.", true);
  // Success and failure both pass through here, so the hidden objects return either way, about two
  // seconds after the message.
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForSeconds{2.0f};
  SetAll(ToFlase, true);
}

void TakeImg::GetPermission() {
  // The system permission request is a grown-up's decision in families mode.
  const engine::Ref<TakeImg> self(this);
  gate::ParentalGate::Guard("Photo permission", [self] {
    // The gate may be passed after this component is gone; going through the Ref makes the
    // callback do nothing then.
    if (TakeImg* live = self.Get()) live->GetPermissionNow();
  });
}

void TakeImg::GetPermissionNow() {
  store::KeyValueStore& prefs = world().prefs();
  // Must be stored before CaptureScreenshot runs, which would otherwise show the panel again and
  // return without a photo.
  prefs.SetInt(keys::kPermissionPopUpTrue, 1);
  prefs.SetInt(keys::kPermissionAccepted, 1);
  CaptureScreenshot();
  device::DeviceServices* services = device::CurrentDeviceServices();
  if (services == nullptr || !services->gallery) return;
  // CaptureScreenshot has already acted on the permission by now; this answer only goes to the
  // log.
  const device::PermissionState state = services->gallery->RequestPermission(kPermission);
  if (state == device::PermissionState::Granted)
    game_log::Info("We have permission to access external storage!");
  else
    game_log::Infof("Permission state: {}", device::PermissionStateName(state));
}

void TakeImg::CancelPermission() {
  store::KeyValueStore& prefs = world().prefs();
  prefs.SetInt(keys::kPermissionAccepted, 0);
  // A refusal also counts as an answer, so the next press of the camera does not bring the panel
  // back.
  prefs.SetInt(keys::kPermissionPopUpTrue, 1);
}

void TakeImg::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, ToFlase);
  GAME_FIELD(v, PermissionPanel);
}

void TakeImg::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, CaptureScreenshot);
  GAME_METHOD(m, GetPermission);
  GAME_METHOD(m, CancelPermission);
}

}  // namespace photo
