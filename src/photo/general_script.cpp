/*
 * Turns the current screen, or a picture handed in, into a PNG file and then shares it or shows it
 * in the preview. A capture runs as a coroutine that hides objects, grabs the frame and passes it
 * to Save, which picks a free file name and starts a PngWriteJob; FinishSave polls that job and
 * takes the outcome on the frame loop. The Then value travels the whole way and decides the
 * ending. Sharing depends on imageFinalPath, which is set once a file is written and cleared when
 * a preview picture could not be kept.
 */
#include "photo/general_script.h"

#include <chrono>
#include <system_error>

#include "ads/ads_manager.h"
#include "core/game_manager.h"
#include "gate/parental_gate.h"
#include "photo/look_album.h"
#include "photo/png_write_job.h"
#include "platform/device/device_locator.h"
#include "platform/device/safe_file.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture_data.h"

namespace photo {
namespace {

// An empty path means that no device services are attached; Save tests for it before building a
// folder.
std::filesystem::path DataFolder() {
  if (device::DeviceServices* services = device::CurrentDeviceServices())
    return services->app.persistentDataPath;
  return {};
}

void SetActiveIfPresent(const engine::ObjectRef& ref, bool active) {
  if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace

GeneralScript::~GeneralScript() {
  // An instance that Awake turned away must not empty the slot that the live one holds.
  if (registered_) _instance.ClearIf(this);
}

void GeneralScript::Awake() {
  // The slot keeps its first holder. A later instance leaves registered_ false, which makes
  // StartCapture refuse its captures.
  if (GeneralScript* live = _instance.Get(); live != nullptr && live != this) {
    game_log::Warnf("{}: another GeneralScript is registered; this one does nothing", gameObject().Path());
    return;
  }
  _instance.Set(this);
  registered_ = true;
}

void GeneralScript::Start() { nativeShare = device::ShareRequest{}; }

std::tm GeneralScript::Now() const {
  // A clock set in localTime wins over the system's, which makes file names predictable.
  if (const auto& fixed = localTime.Get()) return fixed();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Without padding, different dates can give the same text: 11 January and 1 November 2024 both
// begin "2024111". Names are therefore not unique by themselves; the search for a free name in
// Save keeps such pictures apart.
std::string GeneralScript::FileNameByDate(const std::tm& t) {
  return std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) + std::to_string(t.tm_mday) + "_" +
         std::to_string(t.tm_hour) + std::to_string(t.tm_min) + std::to_string(t.tm_sec);
}

void GeneralScript::TakeScreenShot(engine::ObjectRef objectToTempHide, engine::ObjectRef objectToShowOnScreenShot) {
  StartCapture({objectToTempHide}, objectToShowOnScreenShot, Then::Share);
}

void GeneralScript::TakeAutoScreenShot(engine::ObjectRef objectToTempHide, engine::ObjectRef objectToShowOnScreenShot) {
  StartCapture({objectToTempHide}, objectToShowOnScreenShot, Then::Preview);
}

void GeneralScript::TakeAutoScreenShot(const std::vector<engine::ObjectRef>& objectsToTempHide) {
  StartCapture(objectsToTempHide, {}, Then::Preview);
}

void GeneralScript::StartCapture(std::vector<engine::ObjectRef> hide, engine::ObjectRef show, Then then) {
  if (!registered_) {
    game_log::Warnf("{}: not the registered GeneralScript; the capture is skipped", gameObject().Path());
    return;
  }
  // The time is taken at the request, before the waits in Capture, so the name tells when the
  // photo was asked for.
  currentDateTime = Now();
  fileNameByDate = FileNameByDate(currentDateTime);
  StartCoroutine(then == Then::Share ? "ScreenShot" : "ScreenAutoShot", Capture(std::move(hide), show, then));
}

// The list and the refs are taken by value because the coroutine outlives the call that starts it;
// references to the caller's arguments would dangle after the first co_await.
engine::Task GeneralScript::Capture(std::vector<engine::ObjectRef> hide, engine::ObjectRef show, Then then) {
  // Only what shows now comes back after the picture: a button hidden for a reason of its own
  // stays hidden.
  std::erase_if(hide, [](const engine::ObjectRef& ref) {
    const engine::GameObject* o = ref.Get();
    return o == nullptr || !o->activeSelf();
  });
  for (const engine::ObjectRef& ref : hide) SetActiveIfPresent(ref, false);
  SetActiveIfPresent(show, true);
  // The grab waits for the end of the frame, so that the picture is taken after the switches above
  // and not in the middle of a frame.
  co_await engine::WaitForEndOfFrame{};
  textureToSave = render::CaptureScreen(world());
  co_await engine::WaitForEndOfFrame{};
  // The objects come back before the test for an empty capture, so a failed grab does not leave
  // the buttons hidden.
  for (const engine::ObjectRef& ref : hide) SetActiveIfPresent(ref, true);
  // This object is switched off whatever its state was before the photo; unlike the hidden ones,
  // its earlier state is not remembered.
  SetActiveIfPresent(show, false);
  if (textureToSave.empty()) {
    game_log::Error("photo: nothing was captured; no picture is saved");
    co_return;
  }
  // For 5 March 2024 09:07:04 the name handed on is "TempImages202435_974"; Save adds the
  // extension.
  Save(textureToSave, kDirectory, kPicturePrefix + fileNameByDate, then);
  // The writer and the preview hold copies of their own: a screen of pixels kept here as well
  // would stay until the next photo, through the heaviest frames of the dress-up.
  textureToSave = {};
}

void GeneralScript::SaveImageForSharing(const render::RgbaImage& picture, const std::string& directoryName,
                                        const std::string& pictureName) {
  Save(picture, directoryName, pictureName, Then::Share);
}

void GeneralScript::SaveAutoImageForSharing(const render::RgbaImage& picture, const std::string& directoryName,
                                            const std::string& pictureName) {
  Save(picture, directoryName, pictureName, Then::Preview);
}

// Checks the folder and the name at once, then leaves encoding and writing to the worker. On an
// early failure a preview still shows the picture from memory, while a share ends with the log
// line.
void GeneralScript::Save(const render::RgbaImage& picture, const std::string& directoryName,
                         const std::string& pictureName, Then then) {
  const std::filesystem::path data = DataFolder();
  // Joined to an empty base, the folder would become a relative path and land in the working
  // directory.
  if (data.empty()) {
    game_log::Error("photo: the app has no data folder; the picture is not saved");
    if (then == Then::Preview) ShowUnsaved(picture);
    return;
  }
  const std::filesystem::path folder = data / device::SafeFileName(directoryName);
  // With an error_code the filesystem calls report failure here instead of throwing.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    game_log::Errorf("photo: cannot make {} ({}); the picture is not saved", folder.string(), error.message());
    if (then == Then::Preview) ShowUnsaved(picture);
    return;
  }
  // Two captures in the same second get two files: the later one takes the next free name
  // (also past pictures still being written) instead of replacing the earlier picture.
  const std::string stem = device::SafeFileName(pictureName);
  std::filesystem::path file = folder / (stem + ".png");
  // A picture still being written may not exist under its final name yet, so the disk alone cannot
  // tell that the name is taken; reserved_ covers that gap. If "a.png" is taken, "a_2.png" is
  // tried next, then "a_3.png". An error from exists counts as not existing and ends the search.
  for (int n = 2; reserved_.contains(file) || std::filesystem::exists(file, error); ++n)
    file = folder / (stem + "_" + std::to_string(n) + ".png");
  reserved_.insert(file);
  auto job = PngWriteJob::Start(picture, file);
  // Busy() is true from here until FinishSave removes the job.
  jobs_.push_back(job);
  // FinishSave reads the pixels only on the preview path, so a share passes an empty image and
  // saves a copy of the whole screen.
  StartCoroutine(FinishSave(job, then == Then::Preview ? picture : render::RgbaImage{}, then));
}

engine::Task GeneralScript::FinishSave(std::shared_ptr<PngWriteJob> job, render::RgbaImage picture, Then then) {
  co_await engine::NextFrame{};
  job->WaitIfSimulated(world());
  // The raw pointer stays valid because the coroutine's own job parameter keeps the object alive
  // during the wait.
  co_await engine::WaitUntil{[j = job.get()] { return j->done(); }};
  // The reservation ends only after the worker has finished: a written file is now found on disk,
  // and a failed one gives its name back. Both removals come before the outcome is handled, so
  // failures do not leave Busy() stuck.
  reserved_.erase(job->file());
  std::erase(jobs_, job);
  if (!job->written()) {
    game_log::Errorf("photo: {} was not written; nothing to share", job->file().string());
    if (then == Then::Preview) ShowUnsaved(picture);
    co_return;
  }
  // Set only after a successful write, as Share sends whatever file this names.
  imageFinalPath = job->file().string();
  game_log::Infof("photo: saved {}", imageFinalPath);
  if (then == Then::Share) {
    ShareImage();
    co_return;
  }
  ShowPreview(picture);
  const core::GameManager& game = core::GameManager::Instance();
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  // Only written preview photos reach the album; a share returns above. Add logs its own failure
  // and its result is dropped, because the preview already shows and the full-size file is in
  // place.
  LookAlbum album(DataFolder());
  (void)album.Add(picture, game.DesignNo, game.characterNum, now.count());
}

// With the path cleared, a later press of the share button stops at the warning in Share instead
// of sending the previous photo.
void GeneralScript::ShowUnsaved(const render::RgbaImage& picture) {
  // A full disk or a vanished data folder must not take the photo from her: it shows from
  // memory; only sharing it (which needs the file) is not possible.
  imageFinalPath.clear();
  game_log::Warn("photo: the picture shows in the preview but is not kept, and cannot be shared");
  ShowPreview(picture);
}

void GeneralScript::ShowPreview(const render::RgbaImage& picture) {
  // Sound, picture and panel are tested one by one, so a scene that sets only some of them still
  // gets those.
  const CapturePreview& target = preview.Get();
  if (engine::AudioSource* sound = target.Camerasound.Get()) sound->Play();
  if (device::DeviceServices* services = device::CurrentDeviceServices()) services->vibrator->Vibrate(50);
  // The preview shows the very pixels just written, so the file need not be read back.
  if (engine::Image* image = target.CaptureImage.Get()) {
    image->sprite = world().resources().MakeSprite(imageFinalPath, picture.width, picture.height,
                                                   render::MakeTextureData(picture));
  } else {
    game_log::Warn("photo: no dress-up preview picture is set; the photo is saved but not shown");
  }
  if (engine::GameObject* panel = target.PanelForCapture.Get()) {
    panel->SetActive(true);
    // The panel's own picture is its background: it stays hidden, its children show.
    if (auto* background = panel->GetComponent<engine::Image>()) background->SetEnabled(false);
  }
}

void GeneralScript::ShareImage() { Share(); }
void GeneralScript::ShareAutoImage() { Share(); }

void GeneralScript::Share() {
  // When there is no ads manager or its text is empty, the text already in nativeShare stays.
  if (ads::AdsManager* ads = ads::AdsManager::Instance(); ads != nullptr && !ads->textToShare.empty())
    nativeShare.text = ads->textToShare;
  if (imageFinalPath.empty()) {
    game_log::Warn("photo: no picture has been taken yet; nothing to share");
    return;
  }
  // A share sends the picture of now, once: a second press must not send it twice.
  nativeShare.files.assign(1, imageFinalPath);
  device::DeviceServices* services = device::CurrentDeviceServices();
  // Tested before the gate, so that a grown-up is not asked to solve the challenge for a sheet
  // that cannot open.
  if (services == nullptr || !services->shareSheet) {
    game_log::Error("photo: no share sheet on this device");
    return;
  }
  // The share sheet leads out of the game (mail, messages): a grown-up's choice in families mode.
  gate::ParentalGate::Guard("Share of a photo", [share = nativeShare] {
    // In families mode this runs later, once the gate is passed, so the services are looked up
    // afresh. The request was copied into the callback: a photo taken meanwhile does not change
    // what is sent, and this component need not be alive.
    device::DeviceServices* now = device::CurrentDeviceServices();
    if (now != nullptr && now->shareSheet) now->shareSheet->Share(share);
  });
}

engine::SpriteRef GeneralScript::LoadSprite(engine::World& world, const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return nullptr;
  std::optional<render::RgbaImage> picture = render::DecodeFile(path);
  if (!picture) return nullptr;
  // The size is read first because the picture is moved from in the call below, and the order in
  // which arguments are evaluated is not fixed.
  const int width = picture->width, height = picture->height;
  return world.resources().MakeSprite(path, width, height, render::MakeTextureData(std::move(*picture)));
}

void GeneralScript::VisitMethods(engine::MethodVisitor& m) {
  m.Method("TakeScreenShot", [this](std::string_view) { TakeScreenShot(); });
  // The call without arguments picks the overload with two object refs, since the vector one has
  // no default; nothing is hidden for the picture.
  m.Method("TakeAutoScreenShot", [this](std::string_view) { TakeAutoScreenShot(); });
  GAME_METHOD(m, ShareImage);
  GAME_METHOD(m, ShareAutoImage);
}

}  // namespace photo
