#include "promo/promo_handler_base.h"

#include "gate/gated_links.h"
#include "platform/device/device_locator.h"
#include "platform/engine/fields.h"
#include "platform/log/log.h"
#include "platform/net/http_service.h"
#include "platform/render/image_codec.h"

namespace promo {

PromoHandlerBase::PromoHandlerBase(const PromoVariant& row) : row_(&row), utils_(row, {}) {}

net::HttpOptions DescriptorLimits() {
  net::HttpOptions o;
  o.maxBytes = kMaxDescriptorBytes;
  return o;
}

net::HttpOptions PictureLimits() {
  net::HttpOptions o;
  o.maxBytes = 2 * 1024 * 1024;
  return o;
}

void PromoHandlerBase::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, logOn);
  GAME_FIELD(v, SplashLoadCrossPromotion);
}

bool PromoHandlerBase::HasNetwork() {
  device::DeviceServices* s = device::CurrentDeviceServices();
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

void PromoHandlerBase::loadConfig() {
  std::optional<std::string> text = utils_.ReadConfig();
  if (!text) return;
  if (std::optional<CrossPromoDescriptor> desc = parseResponse(*text)) _currentDesc = std::move(desc);
}

std::function<void()> PromoHandlerBase::getBtnAction(std::string id) {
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

void PromoHandlerBase::StartDescriptorDownload() {
  UpdatesChecked() = true;
  StartCoroutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
}

engine::Task PromoHandlerBase::DownloadJsonDescriptor() {
  const PromoVariant& row = *row_;
  if (row.needsNetwork && !HasNetwork()) co_return;
  if (row.waitBeforeRequest) co_await engine::WaitForSecondsRealtime{0.1f};
  auto request = net::Http(world()).Get(configFileUrl, descriptorOptions.Get());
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
  const bool adoptAlways = row.loaderAdoptsEveryDownload && SplashLoadCrossPromotion;
  if (cacheExists && !adoptAlways) {
    if (_currentDesc && desc->Version <= _currentDesc->Version) {
      Info(P + "Downloaded version is not new.");
      co_return;
    }
    // The cache is replaced first: if that fails nothing else changes.
    if (!utils_.WriteConfig(body)) co_return;
    if (_currentDesc) {
      // Pictures of positions the new list no longer has would only go stale.
      const size_t oldCount = std::max<size_t>(static_cast<size_t>(_currentDesc->AppsCount), _currentDesc->Items.size());
      for (size_t i = desc->Items.size(); i < oldCount; ++i) utils_.DeleteImage(i);
    }
    _currentDesc = std::move(desc);
    co_await AfterAdoption(true);
    co_return;
  }
  Info(P + "First time file load");
  if (!utils_.WriteConfig(body)) co_return;
  _currentDesc = std::move(desc);
  co_await AfterAdoption(false);
}

engine::Task PromoHandlerBase::DownloadPicture(size_t index) {
  const PromoVariant& row = *row_;
  if (row.picturesNeedNetwork && !HasNetwork()) co_return;
  if (!_currentDesc || index >= _currentDesc->Items.size()) co_return;
  const std::string url = _currentDesc->Items[index].IconUrl;
  if (url.empty()) co_return;
  game_log::Info("Path is " + url);
  auto request = net::Http(world()).Get(url, pictureOptions.Get());
  co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
  const net::HttpResult& result = request->result();
  if (!result.ok) {
    game_log::Info(result.error);
    co_return;
  }
  if (row.logsPictureBody) game_log::Info(Printable(result.body, 200));
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(result.body.data()), result.body.size());
  if (!render::Decode(bytes)) {
    game_log::Errorf("{}the picture of position {} from {} is not a PNG or JPEG; the cached one is kept", row.logPrefix,
                     index, url);
    co_return;
  }
  if (!utils_.WriteImage(index, result.body)) co_return;
  co_yield true;
}

engine::Task PromoHandlerBase::PicturePass(bool forceReplace) {
  if (!_currentDesc) co_return;
  for (size_t i = 0; _currentDesc && i < _currentDesc->Items.size(); ++i) {
    if (utils_.ImageExists(i) && !forceReplace) continue;
    CoroutineWithData cd(*this, DownloadPicture(i));
    co_await cd.coroutine;
    if (!cd.ResultIs(true)) game_log::Error(std::string(row_->logPrefix) + "Failded to load image");
  }
}

}  // namespace promo
