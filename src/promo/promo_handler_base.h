#pragma once
// The machinery the four promotion handlers share: read the cached descriptor, download a
// newer one, keep it by the version rule, and fetch the pictures of its apps into the cache.
// Each handler supplies its row (file names, log prefix, download habits) and what it shows.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/world_static.h"
#include "platform/net/http_request.h"
#include "promo/coroutine_with_data.h"
#include "promo/cross_promo_descriptor.h"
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

  /// Limits of the downloads (tests shorten them).
  static inline engine::WorldStatic<net::HttpOptions> descriptorOptions{DescriptorLimits()};
  static inline engine::WorldStatic<net::HttpOptions> pictureOptions{PictureLimits()};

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

  /// Timed task: fetch picture `index` into the cache as served; yields true on success. The
  /// picture replaces the cached one only once it decodes.
  engine::Task DownloadPicture(size_t index);
  /// Visits every position of the current list in order, one download at a time; a position
  /// whose file exists is left alone unless `forceReplace`.
  engine::Task PicturePass(bool forceReplace);

  /// Text from outside, made fit for a log line (printable, at most `limit` bytes).
  [[nodiscard]] static std::string Printable(std::string_view text, size_t limit = 2000);

 private:
  const PromoVariant* row_;
  PromoFileUtils utils_;
};

}  // namespace promo
