/*
 * Takes a promotion from a cached or downloaded descriptor to sprites on screen. Start loads the
 * cached descriptor and runs ShowDescriptor, or begins a download; UpdateFromDownload decides
 * whether a downloaded text replaces the cache and the current descriptor, then calls
 * AfterAdoption. PicturePass fills the picture files through DownloadPicture, and ShowPicture puts
 * a file's sprite on an image by way of the kept_ map. The tasks wait between frames, so the
 * descriptor or an image can change while one of them is suspended.
 */
#include "promo/promo_handler_base.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "gate/gated_links.h"
#include "platform/device/device_locator.h"
#include "platform/engine/fields.h"
#include "platform/log/log.h"
#include "platform/net/http_service.h"
#include "platform/render/image_codec.h"
#include "promo/promo_settings.h"

namespace promo {

// The file helper has no folder until Start calls BindDataFolder; before that it finds no files
// and refuses writes.
PromoHandlerBase::PromoHandlerBase(const PromoVariant& row) : row_(&row), utils_(row, {}) {}

// The same cap that ReadConfig applies, so a descriptor that was accepted from the network is not
// too large to be read back from the cache.
net::HttpOptions DescriptorLimits() {
  net::HttpOptions o;
  o.maxBytes = kMaxDescriptorBytes;
  return o;
}

net::HttpOptions PictureLimits() {
  net::HttpOptions o;
  // 2 MiB, or 2097152 bytes, of encoded file. The decoded size is bounded separately by
  // kPromoPictureLimits.
  o.maxBytes = 2 * 1024 * 1024;
  return o;
}

void PromoHandlerBase::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, logOn);
  GAME_FIELD(v, SplashLoadCrossPromotion);
}

bool PromoHandlerBase::HasNetwork() {
  device::DeviceServices* s = device::CurrentDeviceServices();
  // Without device services the handler counts as offline.
  return s != nullptr && s->reachability->Current() != net::NetworkReachability::NotReachable;
}

std::string PromoHandlerBase::RunningAppId() {
  device::DeviceServices* s = device::CurrentDeviceServices();
  return s != nullptr ? s->app.identifier : std::string();
}

bool PromoHandlerBase::RemoteShowAds() {
  device::DeviceServices* s = device::CurrentDeviceServices();
  return s != nullptr && s->remoteFlags.GetBool("showAds", false);
}

void PromoHandlerBase::Info(std::string_view text) const {
  if (logOn) game_log::Info(text);
}

void PromoHandlerBase::BindDataFolder() {
  std::filesystem::path folder = PromoFileUtils::PersistentDataPath();
  if (folder.empty())
    game_log::Errorf("{}: no persistent data folder (no device services); nothing is cached", row_->handler);
  utils_ = PromoFileUtils(*row_, std::move(folder));
  utils_.RemoveLeftoverTemporaries();
}

std::optional<CrossPromoDescriptor> PromoHandlerBase::parseResponse(std::string_view json) const {
  return ParseDescriptor(json, *row_, RunningAppId());
}

// A cache that is missing or does not parse leaves _currentDesc as it was, so code running after
// this must still test it.
void PromoHandlerBase::loadConfig() {
  std::optional<std::string> text = utils_.ReadConfig();
  if (!text) return;
  if (std::optional<CrossPromoDescriptor> desc = parseResponse(*text)) _currentDesc = std::move(desc);
}

std::function<void()> PromoHandlerBase::getBtnAction(std::string id) {
  // The id is captured by value because the action outlives this call, and the device services are
  // looked up at the tap rather than when the button is set up.
  return [id = std::move(id)] {
    device::DeviceServices* s = device::CurrentDeviceServices();
    if (s == nullptr) {
      game_log::Warnf("promotion: no URL opener; the store page of {} stays closed", id);
      return;
    }
    gate::OpenStorePageBehindGate("Store page of " + id, id);
  };
}

std::string PromoHandlerBase::Printable(std::string_view text, size_t limit) {
  return game_log::Untrusted(text, limit);
}

void PromoHandlerBase::Start() {
  if (!BeforeStart()) return;
  // The address and the data folder must both be set before the branch below: the cache test needs
  // the folder, and the download reads configFileUrl.
  configFileUrl = Settings(world()).DescriptorUrl(*row_);
  BindDataFolder();
  if (utils_.ConfigFileExists()) {
    loadConfig();
    // False, since nothing new was downloaded: pictures already in the cache need not be fetched
    // again.
    StartCoroutine("updateUI", ShowDescriptor(false));
  } else if (!row_->needsNetwork || HasNetwork()) {
    // The first load then comes through the update step.
    StartDescriptorDownload();
  }
  Info(std::string(row_->logPrefix) + "data path: " + utils_.GetSettingsFilePath().string());
}

engine::Task PromoHandlerBase::ShowDescriptor(bool /*forceReplace*/) { co_return; }

void PromoHandlerBase::StartDescriptorDownload() {
  // Raised before the request goes out, so a display loop that tests the flag does not start a
  // second download while this one is running.
  UpdatesChecked() = true;
  StartCoroutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
}

engine::Task PromoHandlerBase::DownloadJsonDescriptor() {
  const PromoVariant& row = *row_;
  if (row.needsNetwork && !HasNetwork()) co_return;
  if (row.waitBeforeRequest) co_await engine::WaitForSecondsRealtime{0.1f};
  auto request = net::Http(world()).Get(configFileUrl, descriptorOptions.Get());
  // The lambda holds a bare pointer; the request itself stays alive in this coroutine's frame for
  // the whole wait.
  co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
  const net::HttpResult& result = request->result();
  if (!result.ok) {
    if (!row.requestErrorPrefix.empty())
      game_log::Errorf("{}{}", row.requestErrorPrefix, result.error);
    else
      game_log::Info(result.error);
    request.reset();
    OnDescriptorRequestFailed();
    co_return;
  }
  if (row.logsDescriptorDownloaded) Info(std::string(row.logPrefix) + "Descriptor downloaded");
  if (row.logsDescriptorBody) game_log::Info(Printable(result.body));
  // Copied before the request is released, because result belongs to that request.
  std::string body = result.body;
  request.reset();
  co_await UpdateStep(std::move(body));
}

engine::Task PromoHandlerBase::UpdateFromDownload(std::string body) {
  const PromoVariant& row = *row_;
  const std::string P(row.logPrefix);
  std::optional<CrossPromoDescriptor> desc = parseResponse(body);
  if (!desc) {
    game_log::Error(P + "Error parsing downloaded descriptor file");
    co_return;
  }
  const bool cacheExists = utils_.ConfigFileExists();
  // A loader on such a row takes the first-load path below even when a cache exists, so versions
  // are not compared and AfterAdoption gets false.
  const bool adoptAlways = row.loaderAdoptsEveryDownload && SplashLoadCrossPromotion;
  if (cacheExists && !adoptAlways) {
    // An equal version counts as old: with version 3 current, a download of 3 is dropped and 4 is
    // adopted. When the cache file exists but did not parse there is no current descriptor, and
    // any version is accepted.
    if (_currentDesc && desc->Version <= _currentDesc->Version) {
      Info(P + "Downloaded version is not new.");
      co_return;
    }
    // The cache is replaced first: if that fails nothing else changes.
    if (!utils_.WriteConfig(body)) co_return;
    if (_currentDesc) {
      // Pictures of positions the new list no longer has would only go stale.
      const size_t oldCount = std::max<size_t>(static_cast<size_t>(_currentDesc->AppsCount), _currentDesc->Items.size());
      // If the old list had 8 positions and the new one has 5, pictures 5, 6 and 7 are deleted.
      for (size_t i = desc->Items.size(); i < oldCount; ++i) utils_.DeleteImage(i);
    }
    _currentDesc = std::move(desc);
    // Picture files are named by position, so those left over may show apps of the old list; true
    // asks for them to be downloaded again.
    co_await AfterAdoption(true);
    co_return;
  }
  Info(P + "First time file load");
  if (!utils_.WriteConfig(body)) co_return;
  _currentDesc = std::move(desc);
  co_await AfterAdoption(false);
}

// Yields true only once the picture is decoded and written. Every other way out ends without a
// value, which is how PicturePass tells a failure.
engine::Task PromoHandlerBase::DownloadPicture(size_t index) {
  const PromoVariant& row = *row_;
  if (row.picturesNeedNetwork && !HasNetwork()) co_return;
  if (!_currentDesc || index >= _currentDesc->Items.size()) co_return;
  // Copied, since a newer descriptor may replace _currentDesc during the waits below.
  const std::string url = _currentDesc->Items[index].IconUrl;
  if (url.empty() || !MayFetchPicture(url)) co_return;
  PictureFetchStarted(url);
  game_log::Info("Path is " + url);
  auto request = net::Http(world()).Get(url, pictureOptions.Get());
  co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
  if (!request->result().ok) {
    game_log::Info(request->result().error);
    PictureFetchFailed(url);
    co_return;
  }
  if (row.logsPictureBody) game_log::Info(Printable(request->result().body, 200));
  // The encoded bytes are needed twice: the decode job gets its own copy, and this one is written
  // to the cache afterwards.
  const std::string body = request->result().body;
  request.reset();
  std::shared_ptr<PictureJob> job = StartPictureDecode(index, url, body, false);
  if (!job) co_return;
  co_await engine::WaitUntil{[j = job.get()] { return j->done(); }};
  PictureJob::Outcome& decoded = job->outcome();
  if (!decoded.picture) {
    LogUndecodedPicture(index, url, decoded.error);
    PictureFetchFailed(url);
    co_return;
  }
  // Writing waits until the decode has succeeded, so a damaged download never replaces a good
  // cached picture.
  if (!utils_.WriteImage(index, body)) {
    PictureFetchFailed(url);
    co_return;
  }
  // Success forgets earlier failures; a later fetch of this address starts with a full set of
  // tries.
  pictureAttempts->erase(url);
  // A display shows what it has just decoded; the loader only fills the cache.
  const std::filesystem::path file = utils_.GetImagePath(index);
  if (!SplashLoadCrossPromotion)
    KeepPicture(file, PromoFileUtils::SpriteFromTex2d(std::move(*decoded.picture), file.filename().string()));
  co_yield true;
}

bool PromoHandlerBase::MayFetchPicture(const std::string& url) const {
  const auto it = pictureAttempts->find(url);
  if (it == pictureAttempts->end()) return true;
  // retryAt serves two purposes: the end of the pause after a failure, and the time until which a
  // running fetch keeps others away.
  return it->second.failures < kPictureTries && world().time().realtimeSinceStartup() >= it->second.retryAt;
}

void PromoHandlerBase::PictureFetchStarted(const std::string& url) {
  // Every handler shares the count: while one fetch of this picture is out, no other handler
  // starts a second, which would spend a try of the run on the same answer. A fetch whose
  // handler went away frees the picture once its longest possible wait is over.
  pictureAttempts.Get()[url].retryAt = world().time().realtimeSinceStartup() + kFetchOutSeconds;
}

void PromoHandlerBase::PictureFetchFailed(const std::string& url) {
  PictureAttempts& a = pictureAttempts.Get()[url];
  ++a.failures;
  // The wait doubles with each failure: 1, 2, then 4 times kFirstRetrySeconds. Capping the
  // exponent at 16 keeps the shift within the range of int.
  const double wait = kFirstRetrySeconds * static_cast<double>(1 << std::min(a.failures - 1, 16));
  a.retryAt = world().time().realtimeSinceStartup() + wait;
  if (a.failures >= kPictureTries) {
    game_log::Warnf("{}the picture from {} failed {} times; not fetched again in this run", row_->logPrefix,
                    Printable(url, 300), a.failures);
  } else {
    game_log::Infof("{}the picture from {} failed ({} of {} tries); the next try in {:.0f} s", row_->logPrefix,
                    Printable(url, 300), a.failures, kPictureTries, wait);
  }
}

// Checks the header on the main thread and leaves the full decode to the job. A null result means
// the failure has already been counted, so the caller must not call PictureFetchFailed again.
std::shared_ptr<PictureJob> PromoHandlerBase::StartPictureDecode(size_t index, const std::string& url,
                                                                 std::string body, bool reencodeJpeg) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(body.data()), body.size());
  if (!render::ReadPictureHeader(bytes)) {
    game_log::Errorf("{}the picture of position {} from {} is not a PNG or JPEG; the cached one is kept", row_->logPrefix,
                     index, Printable(url, 300));
    PictureFetchFailed(url);
    return nullptr;
  }
  if (const std::string refusal = render::RefusalBeforeDecoding(bytes, kPromoPictureLimits); !refusal.empty()) {
    // A promotion picture shows at a few hundred pixels: one that says it is more is a
    // mistake or a decompression bomb, and decoding it would take the phone's memory.
    game_log::Errorf("{}the picture of position {} from {}: {}, more than a promotion picture needs; not decoded, "
                     "the cached one is kept",
                     row_->logPrefix, index, Printable(url, 300), refusal);
    PictureFetchFailed(url);
    return nullptr;
  }
  return PictureJob::FromBytes(world(), std::move(body), reencodeJpeg);
}

void PromoHandlerBase::LogUndecodedPicture(size_t index, const std::string& url, const std::string& error) const {
  game_log::Errorf("{}the picture of position {} from {} does not decode ({}); the cached one is kept", row_->logPrefix,
                   index, Printable(url, 300), Printable(error, 300));
}

// Size and write time together stand for one version of a file. If either cannot be read there is
// no stamp, and the file is treated as missing.
std::optional<PromoHandlerBase::FileStamp> PromoHandlerBase::StampOf(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  stamp.written = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return stamp;
}

engine::Task PromoHandlerBase::LoadPicture(std::filesystem::path file) {
  // Taken before the decode: if the file is replaced meanwhile, the entry carries the old stamp
  // and the next call decodes again.
  const std::optional<FileStamp> stamp = StampOf(file);
  if (!stamp) {
    kept_.erase(file.string());
    co_return;
  }
  if (const auto it = kept_.find(file.string()); it != kept_.end() && it->second.stamp == *stamp) {
    it->second.lastUse = ++uses_;
    co_return;
  }
  std::shared_ptr<PictureJob> job = PictureJob::FromFile(world(), file);
  co_await engine::WaitUntil{[j = job.get()] { return j->done(); }};
  PictureJob::Outcome& decoded = job->outcome();
  engine::SpriteRef sprite;
  if (decoded.picture) {
    sprite = PromoFileUtils::SpriteFromTex2d(std::move(*decoded.picture), file.filename().string());
  } else {
    // Kept as "no picture" for this version of the file: logged once, not at every rotation.
    game_log::Errorf("{}cannot show {}: {}", row_->logPrefix, file.filename().string(), Printable(decoded.error, 300));
  }
  Keep(file, *stamp, std::move(sprite));
}

// Does not compare stamps, so it answers for the file as LoadPicture or KeepPicture last saw it.
// Null means either no entry or a file that did not decode.
engine::SpriteRef PromoHandlerBase::KeptPicture(const std::filesystem::path& file) const {
  const auto it = kept_.find(file.string());
  return it != kept_.end() ? it->second.sprite : nullptr;
}

void PromoHandlerBase::KeepPicture(const std::filesystem::path& file, engine::SpriteRef sprite) {
  // Called after the file has been written, so the stamp matches the new contents and the next
  // LoadPicture finds the sprite without decoding it a second time.
  if (const std::optional<FileStamp> stamp = StampOf(file)) Keep(file, *stamp, std::move(sprite));
}

void PromoHandlerBase::Keep(const std::filesystem::path& file, FileStamp stamp, engine::SpriteRef sprite) {
  // Four bytes a pixel: a 512 x 512 picture counts as 1048576 bytes, and an entry without a sprite
  // as 0.
  const size_t bytes = sprite ? static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * 4 : 0;
  kept_[file.string()] = Kept{stamp, std::move(sprite), bytes, ++uses_};
  size_t total = 0;
  for (const auto& [name, kept] : kept_) total += kept.bytes;
  // Drops the least recently used entries until the total fits. The one just added is passed over,
  // so it stays even when it exceeds the budget alone, and the size test guarantees that oldest
  // finds another entry.
  while (total > kKeptPictureBytes && kept_.size() > 1) {
    auto oldest = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->first != file.string() && (oldest == kept_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    total -= oldest->second.bytes;
    kept_.erase(oldest);
  }
}

engine::Task PromoHandlerBase::ShowPicture(engine::Ref<engine::Image> image, size_t index, std::string id) {
  if (!image) co_return;
  // The running app is not advertised to its own user: its picture is hidden instead, and the line
  // after this block shows the image again for the next app.
  if (id == RunningAppId()) {
    image->gameObject().SetActive(false);
    co_return;
  }
  image->gameObject().SetActive(true);
  const std::filesystem::path file = utils_.GetImagePath(index);
  co_await LoadPicture(file);
  // The image may have gone away while the picture was loading, so the reference is resolved
  // again. With no usable file the sprite becomes null.
  if (engine::Image* shown = image.Get()) shown->sprite = KeptPicture(file);
}

engine::Task PromoHandlerBase::PicturePass(bool forceReplace) {
  if (!_currentDesc) co_return;
  // Each round tests the descriptor and its length again, because both can change while a download
  // is awaited. Pictures are fetched one after another, and a failed one does not end the pass.
  for (size_t i = 0; _currentDesc && i < _currentDesc->Items.size(); ++i) {
    if (utils_.ImageExists(i) && !forceReplace) continue;
    // A picture that failed waits for its next try (or has had its last) without a word.
    if (!MayFetchPicture(_currentDesc->Items[i].IconUrl)) continue;
    CoroutineWithData cd(*this, DownloadPicture(i));
    co_await cd.coroutine;
    if (!cd.ResultIs(true)) game_log::Error(std::string(row_->logPrefix) + "Failded to load image");
  }
}

}  // namespace promo
