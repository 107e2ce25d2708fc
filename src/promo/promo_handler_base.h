#pragma once
// The machinery the four promotion handlers share: read the cached descriptor, download a
// newer one, keep it by the version rule, and fetch the pictures of its apps into the cache.
// Each handler supplies its row (file names, log prefix, download habits) and what it shows.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/world_static.h"
#include "platform/net/http_request.h"
#include "promo/coroutine_with_data.h"
#include "promo/cross_promo_descriptor.h"
#include "promo/picture_job.h"
#include "promo/promo_file_utils.h"

namespace promo {

/// The limits of descriptor and picture downloads as shipped.
[[nodiscard]] net::HttpOptions DescriptorLimits();
[[nodiscard]] net::HttpOptions PictureLimits();

class PromoHandlerBase : public engine::Behaviour {
 public:
  // Editor settings.
  /// Also write the informational log lines.
  bool logOn = false;
  /// This instance sits in the start-up scene and keeps the cache fresh.
  bool SplashLoadCrossPromotion = false;
  /// The descriptor address (from the promotion settings when the handler starts).
  std::string configFileUrl;

  /// The descriptor in use; none until one was read.
  std::optional<CrossPromoDescriptor> _currentDesc;

  /// Text to descriptor (the handler's parse error logged), or none.
  [[nodiscard]] std::optional<CrossPromoDescriptor> parseResponse(std::string_view json) const;
  /// Reads the cache file and makes its descriptor current (kept when the file does not parse).
  void loadConfig();
  /// An action that opens the store page of the app `id`.
  [[nodiscard]] static std::function<void()> getBtnAction(std::string id);
  [[nodiscard]] const PromoFileUtils& utils() const { return utils_; }
  [[nodiscard]] const PromoVariant& row() const { return *row_; }

  void VisitFields(engine::FieldVisitor& v) override;

  /// The start sequence of the native-ad, self and more-apps handlers: the descriptor address,
  /// the data folder, then the cached descriptor shown (updateUI) or, without one, the first
  /// download. The rotating panel starts when it is enabled instead.
  void Start() override;

  /// Limits of the downloads (tests shorten them).
  static inline engine::WorldStatic<net::HttpOptions> descriptorOptions{DescriptorLimits()};
  static inline engine::WorldStatic<net::HttpOptions> pictureOptions{PictureLimits()};

  /// Tries of one picture address in a run: a picture that keeps failing is fetched again only
  /// this many times in all, each wait twice the one before, not at every pass (a child's data
  /// plan pays for every try).
  static constexpr int kPictureTries = 4;
  static constexpr double kFirstRetrySeconds = 30;
  struct PictureAttempts {
    int failures = 0;
    double retryAt = 0;  // real seconds since start-up
  };
  /// How long a picture counts as being fetched once a fetch has started: beyond any request's
  /// whole timeout.
  static constexpr double kFetchOutSeconds = 120;
  /// The failed picture addresses of this run, shared by every handler.
  static inline engine::WorldStatic<std::map<std::string, PictureAttempts>> pictureAttempts{
      std::map<std::string, PictureAttempts>{}};
  /// Decoded bytes of the pictures one handler keeps to show again (the least recently shown
  /// go first beyond it).
  static constexpr size_t kKeptPictureBytes = 32u * 1024u * 1024u;

 protected:
  explicit PromoHandlerBase(const PromoVariant& row);

  [[nodiscard]] static bool HasNetwork();
  [[nodiscard]] static std::string RunningAppId();
  /// The remote-settings flag "showAds" (false when not set).
  [[nodiscard]] static bool RemoteShowAds();
  /// Writes `text` to the log when logOn.
  void Info(std::string_view text) const;
  /// Binds the files to the persistent data folder and clears what an interrupted write left.
  void BindDataFolder();
  /// Whether a download was started by checkForUpdates in this run (one flag per handler class).
  [[nodiscard]] virtual bool& UpdatesChecked() = 0;

  /// Sets the class's checked flag and starts the download.
  void StartDescriptorDownload();
  /// Timed task: fetch the descriptor, then run the update step (UpdateFromDownload).
  engine::Task DownloadJsonDescriptor();
  /// The update step of the handlers whose cache rule is "strictly newer replaces".
  engine::Task UpdateFromDownload(std::string body);
  /// What follows a descriptor being adopted or first loaded (the handler's picture refresh).
  virtual engine::Task AfterAdoption(bool forceReplace) = 0;
  /// A descriptor request failed (already logged).
  virtual void OnDescriptorRequestFailed() {}
  /// The update step; the animated handler has its own.
  virtual engine::Task UpdateStep(std::string body) { return UpdateFromDownload(std::move(body)); }

  /// Before the start sequence; false stops it there (the remote switch is off).
  virtual bool BeforeStart() { return true; }
  /// The handler's updateUI, which the start sequence runs on a cached descriptor.
  virtual engine::Task ShowDescriptor(bool forceReplace);

  /// Timed task: fetch picture `index` into the cache as served; yields true on success. The
  /// picture replaces the cached one only once it decodes (off the frame loop, within
  /// kPromoPictureLimits); a display keeps what it decoded to show.
  engine::Task DownloadPicture(size_t index);
  /// Whether picture `url` may be fetched now: not after kPictureTries failures in this run,
  /// nor before its next try is due.
  [[nodiscard]] bool MayFetchPicture(const std::string& url) const;
  /// Marks `url` as being fetched, so that no handler starts another fetch of it meanwhile.
  void PictureFetchStarted(const std::string& url);
  /// Counts a failed fetch of `url` (logged with when the next try is, or that there is none).
  void PictureFetchFailed(const std::string& url);
  /// The header check of a downloaded picture on the frame loop, then its decode on a worker;
  /// null (logged) when the header already refuses it.
  [[nodiscard]] std::shared_ptr<PictureJob> StartPictureDecode(size_t index, const std::string& url, std::string body,
                                                               bool reencodeJpeg);
  /// Logs why a downloaded picture did not decode.
  void LogUndecodedPicture(size_t index, const std::string& url, const std::string& error) const;

  /// Timed task: makes the picture in `file` ready for KeptPicture: decoded off the frame loop
  /// the first time and again only once the file has changed, so a rotation shows what was
  /// decoded before. A file that cannot be shown is logged once.
  engine::Task LoadPicture(std::filesystem::path file);
  /// What LoadPicture (or a download) made of `file`; null when it holds no picture.
  [[nodiscard]] engine::SpriteRef KeptPicture(const std::filesystem::path& file) const;
  /// Keeps `sprite` as the picture of `file` as the file is now.
  void KeepPicture(const std::filesystem::path& file, engine::SpriteRef sprite);
  /// Timed task: picture `index` in `image`, or `image` hidden when `id` is the running app's.
  engine::Task ShowPicture(engine::Ref<engine::Image> image, size_t index, std::string id);
  /// Visits every position of the current list in order, one download at a time; a position
  /// whose file exists is left alone unless `forceReplace`.
  engine::Task PicturePass(bool forceReplace);

  /// Text from outside, made fit for a log line (printable, at most `limit` bytes).
  [[nodiscard]] static std::string Printable(std::string_view text, size_t limit = 2000);

 private:
  /// Which contents of a file a kept picture was decoded from.
  struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
  };
  struct Kept {
    FileStamp stamp;
    engine::SpriteRef sprite;  // null: the file is no picture (logged once)
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  [[nodiscard]] static std::optional<FileStamp> StampOf(const std::filesystem::path& file);
  void Keep(const std::filesystem::path& file, FileStamp stamp, engine::SpriteRef sprite);

  const PromoVariant* row_;
  PromoFileUtils utils_;
  std::map<std::string, Kept> kept_;
  uint64_t uses_ = 0;
};

}  // namespace promo
