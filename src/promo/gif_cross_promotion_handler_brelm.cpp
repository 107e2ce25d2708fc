/*
 * Keeps a cached set of promotion pictures and rotates displays through it. The instance with
 * SplashLoadCrossPromotion set reads the cache and, with a network, asks for a newer descriptor;
 * LoadPictures then rebuilds imagesList and adds picture paths to videoLinks. The other instances
 * run updateUI, which waits on those shared lists, picks a position and shows its picture with a
 * store button, or starts a load itself when none is under way. Position i must mean the same app
 * in the descriptor's Items, in imagesList and in the picture files. isLooding marks a load whose
 * outcome is still open, so paths that give up must clear it.
 */
#include "promo/gif_cross_promotion_handler_brelm.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "gate/gated_links.h"
#include "platform/device/device_locator.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/net/http_service.h"
#include "platform/render/image_codec.h"
#include "promo/promo_settings.h"

namespace promo {

GifCrossPromotionHandler_Brelm::GifCrossPromotionHandler_Brelm() : PromoHandlerBase(kGifCrossPromotionRow) {}

void GifCrossPromotionHandler_Brelm::VisitFields(engine::FieldVisitor& v) {
  PromoHandlerBase::VisitFields(v);
  GAME_FIELD(v, IsCrossPromo);
  GAME_FIELD(v, PromoImage);
  GAME_FIELD(v, CrossBTN);
  GAME_FIELD(v, MoreGames);
  GAME_FIELD(v, PlayBtn);
  GAME_FIELD(v, GameLogo);
  GAME_FIELD(v, m_uniGifImage);
}

void GifCrossPromotionHandler_Brelm::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, StartUpdateGifFiles);
  GAME_METHOD(m, LoadGifImagesInList);
  GAME_METHOD(m, ReadDataAndPapulateVideoLinks);
}

// An unset or vanished object is skipped, so a scene may leave any of these references empty.
void GifCrossPromotionHandler_Brelm::SetActive(const engine::ObjectRef& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the picture and CrossBTN together; MoreGames and GameLogo are left to the caller, which
// has to hide or show them to match.
void GifCrossPromotionHandler_Brelm::SetShown(bool promoShown) {
  if (PromoImage) PromoImage->gameObject().SetActive(promoShown);
  SetActive(CrossBTN, promoShown);
}

void GifCrossPromotionHandler_Brelm::Awake() {
  if (SplashLoadCrossPromotion) return;
  SetActive(GameLogo, true);
  SetShown(false);
  if (IsCrossPromo) SetActive(MoreGames, true);
  // Without a network the fallback button appears even on a display whose IsCrossPromo is off.
  if (!HasNetwork()) SetActive(MoreGames, true);
}

void GifCrossPromotionHandler_Brelm::OnEnable() {
  persistancePath = PromoFileUtils::PersistentDataPath();
  BindDataFolder();
  // The descriptor address: the promotion settings' when set, else the ads manager's.
  configFileUrl = Settings(world()).DescriptorUrl(row());
  if (configFileUrl.empty())
    if (ads::AdsManager* manager = ads::AdsManager::Instance()) configFileUrl = manager->gifAdsDropboxLink;
  // The loader resets the shared pick, so the next display turn draws from the whole list again.
  // Folder and descriptor address are set above because both branches can lead to a load that
  // needs them.
  if (SplashLoadCrossPromotion) {
    randomNumberofApps = 0;
    IsFirstTime = false;
    MakingThreadToLoadImages();
  } else {
    StartCoroutine("updateUI", updateUI());
  }
}

void GifCrossPromotionHandler_Brelm::OnDisable() {
  if (!SplashLoadCrossPromotion) return;
  // Back to no list at all, which differs from an empty one: a display already rotating takes its
  // no-list path at the next turn, and a newly enabled one waits or starts a load.
  videoLinks = std::nullopt;
}

void GifCrossPromotionHandler_Brelm::MakingThreadToLoadImages() {
  // Raised before any work so that displays polling in updateUI keep waiting. loadConfig comes
  // before checkForUpdates because the latter falls back on _currentDesc when there is no network.
  isLooding = true;
  loadConfig();
  checkForUpdates();
}

void GifCrossPromotionHandler_Brelm::checkForUpdates() {
  if (HasNetwork()) {
    StartCoroutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
  } else if (_currentDesc) {
    StartCoroutine(LoadImages(false));
  } else {
    isLooding = false;
  }
}

void GifCrossPromotionHandler_Brelm::LoadGifImagesInList() { StartCoroutine(LoadImages(false)); }

// Only the ping decides: 0 to 69 starts the download, while 70 or a negative value goes to the
// cached descriptor, or ends the load when there is none.
void GifCrossPromotionHandler_Brelm::AfterCheckInternet(bool /*connection*/, int ping) {
  if (ping >= 0 && ping < kFastPingMs) {
    StartDescriptorDownload();
  } else if (_currentDesc) {
    StartCoroutine(LoadImages(false));
  } else {
    isLooding = false;
  }
}

engine::Task GifCrossPromotionHandler_Brelm::updateNativeAds(std::string responseJson) {
  std::optional<CrossPromoDescriptor> desc = parseResponse(responseJson);
  if (!desc) {
    game_log::Error("NativeAds: Error parsing downloaded descriptor file");
    co_await LoadCachedOrStop();
    co_return;
  }
  game_log::Info("At UpdateNativeAds");
  if (utils().ConfigFileExists()) {
    // With version 5 cached, a downloaded 5 or 4 ends here: file and _currentDesc stay as they
    // are, and LoadImages is told to replace the pictures. A config file without a loaded
    // _currentDesc counts as outdated whatever its version.
    if (_currentDesc && _currentDesc->Version >= desc->Version) {
      Info("NativeAds: Downloaded version is not new.");
      co_await LoadImages(true);
      co_return;
    }
    // Written before any picture is deleted or _currentDesc replaced: if the write fails, the old
    // descriptor and its old pictures still belong together and can be shown.
    if (!utils().WriteConfig(responseJson)) {
      co_await LoadCachedOrStop();
      co_return;
    }
    // Position i may now be another app: its old picture must not show under the new link.
    for (size_t i = 0; i < static_cast<size_t>(desc->AppsCount); ++i) utils().DeleteImage(i);
    _currentDesc = std::move(desc);
    co_await LoadImages(true);
    co_return;
  }
  Info("NativeAds: First time file load");
  if (!utils().WriteConfig(responseJson)) {
    co_await LoadCachedOrStop();
    co_return;
  }
  _currentDesc = std::move(desc);
  co_await LoadImages(false);
}

engine::Task GifCrossPromotionHandler_Brelm::LoadCachedOrStop() {
  if (_currentDesc) {
    co_await LoadImages(false);
  } else {
    isLooding = false;
  }
}

void GifCrossPromotionHandler_Brelm::OnDescriptorRequestFailed() {
  // The server is down or answered nonsense: the panel still shows what the cache holds, as it
  // does without a network, instead of leaving every display waiting for the whole visit.
  StartCoroutine(LoadCachedOrStop());
}

engine::Task GifCrossPromotionHandler_Brelm::LoadImages(bool forceReplace) { return LoadPictures(forceReplace, true); }
engine::Task GifCrossPromotionHandler_Brelm::LoadAgainIfRequired() { return LoadPictures(false, false); }

// Shared body of the two loads. With loaderOnly set, an instance that is not the loader stops
// after emptying imagesList; LoadAgainIfRequired clears that flag so that a display can fill the
// lists too.
engine::Task GifCrossPromotionHandler_Brelm::LoadPictures(bool forceReplace, bool loaderOnly) {
  // Cleared before the first picture is fetched, so isLooding covers the descriptor stage only,
  // not the downloads below. The list is rebuilt from empty, or a second load would double its
  // entries.
  isLooding = false;
  imagesList = std::vector<GifImagesList>{};
  if (!_currentDesc) {
    game_log::Error("NativeAds: desciptor is NULL");
    co_return;
  }
  if (loaderOnly && !SplashLoadCrossPromotion) co_return;
  const std::string own = RunningAppId();
  // _currentDesc is tested again on every pass and the item is copied, because another task may
  // replace the descriptor while a download is awaited.
  for (size_t i = 0; _currentDesc && i < _currentDesc->Items.size(); ++i) {
    const AppItem item = _currentDesc->Items[i];
    // Every item gets an entry, the running app and failed pictures included; skipping one would
    // shift later positions away from their numbered picture files.
    imagesList->emplace_back(item.Id, item.AppTitle);
    if (utils().ImageExists(i) && !forceReplace) {
      game_log::Info("At LoadImages found");
      std::error_code ec;
      if (std::filesystem::is_regular_file(utils().GetGifImagePath(i), ec)) AddVideoLink(utils().GetGifImagePath(i));
    } else if (item.Id != own && MayFetchPicture(item.IconUrl)) {
      // A picture that failed waits for its next try, or has had its last in this run.
      co_await downloadImage(i);
    }
  }
  game_log::Info("List size " + std::to_string(imagesList->size()));
}

void GifCrossPromotionHandler_Brelm::AddVideoLink(const std::filesystem::path& path) {
  // The first link creates the list, and its existence is what ends the wait at the top of
  // updateUI.
  if (!videoLinks->has_value()) videoLinks = std::vector<std::string>{};
  std::vector<std::string>& links = *videoLinks.Get();
  // A position joins once, however often it is fetched again: the list counts the apps the
  // displays rotate over.
  if (std::find(links.begin(), links.end(), path.string()) == links.end()) links.push_back(path.string());
}

engine::Task GifCrossPromotionHandler_Brelm::downloadImage(size_t index) {
  if (!HasNetwork()) co_return;
  if (!_currentDesc || index >= _currentDesc->Items.size()) co_return;
  // Copied before the waits: the attempt bookkeeping must name the address that was requested even
  // if _currentDesc changes meanwhile.
  const std::string url = _currentDesc->Items[index].IconUrl;
  PictureFetchStarted(url);
  auto request = net::Http(world()).Get(url, pictureOptions.Get());
  co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
  if (!request->result().ok) {
    game_log::Info(request->result().error);
    PictureFetchFailed(url);
  } else {
    // Decoded and made a JPEG again on a worker: neither belongs on the frame loop.
    std::shared_ptr<PictureJob> job = StartPictureDecode(index, url, request->result().body, true);
    request.reset();
    if (job) {
      co_await engine::WaitUntil{[j = job.get()] { return j->done(); }};
      const PictureJob::Outcome& decoded = job->outcome();
      if (!decoded.picture) {
        LogUndecodedPicture(index, url, decoded.error);
        PictureFetchFailed(url);
      } else if (!decoded.jpeg.empty() &&
                 utils().WriteImage(index, std::string_view(reinterpret_cast<const char*>(decoded.jpeg.data()),
                                                            decoded.jpeg.size()))) {
        // Only a picture that reached the cache clears its attempt record; a failed request, an
        // undecodable body, an empty JPEG and a failed write all go through PictureFetchFailed
        // instead.
        pictureAttempts->erase(url);
      } else {
        PictureFetchFailed(url);
      }
    }
  }
  request.reset();
  // Reached after failures as well, so the position still takes part in the rotation; updateUI
  // turns to MoreGames when it gets no picture for it.
  AddVideoLink(utils().GetImagePath(index));
}

engine::Task GifCrossPromotionHandler_Brelm::updateUI() {
  if (SplashLoadCrossPromotion) co_return;
  // Polls every 0.2 s while a load is open. If none is, it starts one and leaves without waiting
  // for it, so the first turn may show a fallback and the list is looked at again kSecondsPerApp
  // later.
  while (!videoLinks->has_value()) {
    if (isLooding) {
      co_await engine::WaitForSecondsRealtime{0.2f};
      continue;
    }
    if (HasNetwork()) MakingThreadToLoadImages();
    break;
  }
  const std::string own = RunningAppId();
  for (;;) {
    // Pick.
    if (!videoLinks->has_value()) {
      // -99 means nothing is picked; being negative, it fails the range test below.
      randomNumberofApps = -99;
      if (IsCrossPromo) SetActive(MoreGames, true);
    } else {
      const int n = static_cast<int>(videoLinks.Get()->size());
      game_log::Info("Total Videos " + std::to_string(n));
      // Fewer links than entries, say 3 for 5, means some pictures are not linked yet. The reload
      // is not awaited, so this turn goes on with the lists as they stand.
      if (n != static_cast<int>(imagesList->size())) StartCoroutine(LoadAgainIfRequired());
      std::vector<int> candidates;
      // Leaves out the position on show: with n = 3 and position 1 showing, the candidates are 0
      // and 2. With a single app the list is empty and the pick stays.
      for (int i = 0; i < n; ++i)
        if (i != randomNumberofApps) candidates.push_back(i);
      // True means the first pick has been made. That pick draws from all n positions, since
      // nothing is on show yet to be left out.
      if (!IsFirstTime) {
        IsFirstTime = true;
        randomNumberofApps = n > 0 ? world().random().Range(0, n) : -99;
      } else if (!candidates.empty()) {
        SetActive(GameLogo, false);
        if (IsCrossPromo) SetActive(MoreGames, false);
        SetShown(true);
        game_log::Info("Total in random " + std::to_string(candidates.size()));
        randomNumberofApps = candidates[static_cast<size_t>(world().random().Range(0, static_cast<int>(candidates.size())))];
      }
      game_log::Info("Current Apps " + std::to_string(randomNumberofApps.Get()));
    }
    // Show.
    game_log::Info("image list " + std::to_string(imagesList->size()));
    // A local copy, because displays share randomNumberofApps and another may change it during the
    // waits below. The position must fit both lists, as imagesList can be shorter while a reload
    // is filling it.
    const int r = randomNumberofApps;
    const bool listed = videoLinks->has_value() && r >= 0 && r < static_cast<int>(videoLinks.Get()->size()) &&
                        r < static_cast<int>(imagesList->size());
    if (listed) {
      game_log::Info("in if  ");
      id = imagesList.Get()[static_cast<size_t>(r)].bundleId;
      if (id == own) {
        SetShown(false);
        if (IsCrossPromo) SetActive(MoreGames, true);
      } else {
        const std::filesystem::path file = utils().GetImagePath(static_cast<size_t>(r));
        co_await LoadPicture(file);  // decoded once, shown again at every turn
        engine::SpriteRef picture = KeptPicture(file);
        if (PromoImage) PromoImage->texture = picture;
        if (picture) {
          if (IsCrossPromo) SetActive(MoreGames, false);
          SetShown(true);
        } else if (IsCrossPromo) {
          SetActive(MoreGames, true);
        }
        co_await engine::WaitForSecondsRealtime{0.05f};
      }
      if (PlayBtn) {
        // Old listeners go first; otherwise a press after three turns would run three actions.
        PlayBtn->RemoveAllListeners();
        PlayBtn->AddListener(getBtnAction(id));
      }
    } else if (PromoImage && PromoImage->texture) {
      game_log::Info("else if");
      if (IsCrossPromo) SetActive(MoreGames, false);
      SetShown(true);
    } else {
      game_log::Info("else");
      if (IsCrossPromo) SetActive(MoreGames, true);
    }
    co_await engine::WaitForSecondsRealtime{kSecondsPerApp};
  }
}

engine::Task GifCrossPromotionHandler_Brelm::PlayMoreGamesVideo() {
  if (videoLinks->has_value()) {
    const int n = static_cast<int>(videoLinks.Get()->size());
    game_log::Info("videoLinks count " + std::to_string(n));
    randomNumberofApps = n > 0 ? world().random().Range(0, n) : -99;
    game_log::Info("Current App " + std::to_string(randomNumberofApps.Get()));
  }
  // Without a list the shared pick from before is kept; if that is -99, the panel appears with
  // whatever texture it already has.
  if (randomNumberofApps >= 0) {
    const std::filesystem::path file = utils().GetImagePath(static_cast<size_t>(randomNumberofApps.Get()));
    co_await LoadPicture(file);
    if (PromoImage) PromoImage->texture = KeptPicture(file);
  }
  SetShown(true);
  if (PlayBtn) {
    PlayBtn->RemoveAllListeners();
    PlayBtn->AddListener(getBtnMoreGame());
  }
  co_await engine::NextFrame{};
}

void GifCrossPromotionHandler_Brelm::LoadGifImage(std::string imagePath, std::string bundleId) {
  game_log::Info("Image Path " + imagePath);
  if (!m_uniGifImage) {
    game_log::Error("GifCrossPromotionHandler_Brelm: no animated-picture player is set; nothing plays");
    return;
  }
  m_mutex = true;
  // The callback may run after this handler is gone, so it reaches m_mutex through a checked
  // reference. The frames join the shared imagesList either way.
  engine::Ref<GifCrossPromotionHandler_Brelm> self(this);
  m_uniGifImage->SetGifFromFile(imagePath, [self, bundleId](const std::vector<GifTexture>& frames) {
    GifImagesList entry(bundleId, "");
    entry.m_gifTextureList = frames;
    imagesList->push_back(std::move(entry));
    if (auto* live = self.Get()) live->m_mutex = false;
  });
  // A file that could not be read or decoded ends the load at once.
  if (!m_uniGifImage->isLoading() && m_uniGifImage->frames().empty()) m_mutex = false;
}

engine::Task GifCrossPromotionHandler_Brelm::Loading(int addingInt) {
  game_log::Info("Loading " + std::to_string(addingInt));
  co_await engine::NextFrame{};
}

engine::Task GifCrossPromotionHandler_Brelm::SimpleLoading(int /*addingInt*/) { co_await engine::NextFrame{}; }

void GifCrossPromotionHandler_Brelm::ReadDataAndPapulateVideoLinks() { game_log::Error("Read data "); }

// Reads and decodes within the call, unlike downloadImage, which leaves decoding to a worker.
engine::SpriteRef GifCrossPromotionHandler_Brelm::LoadJPG(const std::filesystem::path& filePath) {
  std::optional<render::RgbaImage> picture = PromoFileUtils::LoadPNG(filePath);
  if (!picture) return nullptr;
  return PromoFileUtils::SpriteFromTex2d(std::move(*picture), filePath.filename().string());
}

std::function<void()> GifCrossPromotionHandler_Brelm::getBtnMoreGame() {
  // Manager and device services are looked up at each press, not when the action is made, so a
  // button can be wired before either exists.
  static const std::function<void()> action = [] {
    ads::AdsManager* manager = ads::AdsManager::Instance();
    device::DeviceServices* s = device::CurrentDeviceServices();
    if (manager == nullptr || s == nullptr) {
      game_log::Warn("promotion: no ads manager or URL opener; the more-games page stays closed");
      return;
    }
    gate::OpenUrlBehindGate("More games", manager->MoreGames);
  };
  return action;
}

}  // namespace promo
