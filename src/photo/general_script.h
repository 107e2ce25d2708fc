#pragma once
// The share photo: a capture of the finished look written as a PNG into the app's data folder
// and handed to the share sheet, or (the dress-up flavour) shown in the dress-up scene's
// capture panel to be shared later with its own button. Every look photographed this way is
// also kept in the album of saved looks.
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/device/share_sheet.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/resources.h"
#include "platform/engine/world_static.h"
#include "platform/render/rgba_image.h"

namespace photo {

class PngWriteJob;

/// The dress-up scene's preview: its camera sound, the picture and the panel that holds it.
/// The dress-up controller hands them in when it starts.
struct CapturePreview {
  engine::Ref<engine::AudioSource> Camerasound;
  engine::Ref<engine::Image> CaptureImage;
  engine::ObjectRef PanelForCapture;
};

class GeneralScript final : public engine::Behaviour {
  GAME_COMPONENT(GeneralScript)
 public:
  ~GeneralScript() override;

  /// The first live instance; a later one stays unregistered and does nothing.
  static inline engine::InstanceSlot<GeneralScript> _instance;
  /// What the dress-up flavour shows its picture in.
  static inline engine::WorldStatic<CapturePreview> preview{CapturePreview{}};
  /// Local time for the picture names (tests fix it); empty: the system's local time.
  static inline engine::WorldStatic<std::function<std::tm()>> localTime{std::function<std::tm()>{}};

  static constexpr const char* kDirectory = "Plumwick";
  static constexpr const char* kPicturePrefix = "TempImages";

  /// Made when the object starts and reused: files are only ever added to it.
  device::ShareRequest nativeShare;
  render::RgbaImage textureToSave;
  std::tm currentDateTime{};
  std::string fileNameByDate;
  std::string imageFinalPath;

  /// Captures at the end of the frame (`objectToTempHide` absent, `objectToShowOnScreenShot`
  /// present, each when given), writes the PNG and shares it.
  void TakeScreenShot(engine::ObjectRef objectToTempHide = {}, engine::ObjectRef objectToShowOnScreenShot = {});
  /// The same, but the picture is shown in the dress-up preview instead of shared.
  void TakeAutoScreenShot(engine::ObjectRef objectToTempHide = {}, engine::ObjectRef objectToShowOnScreenShot = {});
  /// The same with several objects kept out of the picture (the game's own buttons over her);
  /// those shown when it is taken show again once it is.
  void TakeAutoScreenShot(const std::vector<engine::ObjectRef>& objectsToTempHide);
  /// Writes `picture` as `directoryName`/`pictureName`.png in the data folder, then shares.
  void SaveImageForSharing(const render::RgbaImage& picture, const std::string& directoryName,
                           const std::string& pictureName);
  /// Writes it the same way, then shows it in the preview.
  void SaveAutoImageForSharing(const render::RgbaImage& picture, const std::string& directoryName,
                               const std::string& pictureName);
  /// Share the file `imageFinalPath` names (with the ads manager's share text when it has one).
  void ShareImage();
  void ShareAutoImage();
  /// A sprite of the PNG at `path`; none for an empty path, a missing file or not a picture.
  [[nodiscard]] static engine::SpriteRef LoadSprite(engine::World& world, const std::string& path);

  /// "yyyyMdd_Hms" without leading zeros: 5 March 2024 09:07:04 gives "202435_974".
  [[nodiscard]] static std::string FileNameByDate(const std::tm& time);
  /// Whether a capture is being written now (the share buttons wait for it).
  [[nodiscard]] bool Busy() const { return !jobs_.empty(); }

  void Awake() override;
  void Start() override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  enum class Then { Share, Preview };
  bool registered_ = false;
  std::vector<std::shared_ptr<PngWriteJob>> jobs_;
  std::set<std::filesystem::path> reserved_;  // names of pictures still being written

  void StartCapture(std::vector<engine::ObjectRef> hide, engine::ObjectRef show, Then then);
  engine::Task Capture(std::vector<engine::ObjectRef> hide, engine::ObjectRef show, Then then);
  void Save(const render::RgbaImage& picture, const std::string& directoryName, const std::string& pictureName,
            Then then);
  engine::Task FinishSave(std::shared_ptr<PngWriteJob> job, render::RgbaImage picture, Then then);
  /// The preview of a picture that could not be written: shown all the same, nothing to share.
  void ShowUnsaved(const render::RgbaImage& picture);
  void ShowPreview(const render::RgbaImage& picture);
  void Share();
  [[nodiscard]] std::tm Now() const;
};

}  // namespace photo
