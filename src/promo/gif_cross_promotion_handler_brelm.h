#pragma once
// The rotating promotion panel: one of the maker's other apps at a time, as a picture with a
// play button to its store page, replaced by another every 30 s. The loader (in the start-up
// scene) refreshes the descriptor and picture cache and fills the lists every display shares;
// displays (in the menus) wait for those lists, and fall back to the more-games button or the
// game's logo when there is nothing to show.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/raw_image.h"
#include "platform/engine/world_static.h"
#include "promo/promo_handler_base.h"
#include "promo/uni_gif_image.h"

namespace promo {

struct GifImagesList {
  GifImagesList(std::string bundle, std::string title) : bundleId(std::move(bundle)), name(std::move(title)) {}
  std::string bundleId;
  std::string name;
  /// Filled only by LoadGifImage.
  std::vector<GifTexture> m_gifTextureList;
};

class GifCrossPromotionHandler_Brelm final : public PromoHandlerBase {
  GAME_COMPONENT(GifCrossPromotionHandler_Brelm)
 public:
  GifCrossPromotionHandler_Brelm();

  // Editor settings.
  /// This display may show MoreGames as its fallback.
  bool IsCrossPromo = false;
  engine::Ref<engine::RawImage> PromoImage;
  engine::ObjectRef CrossBTN;
  engine::ObjectRef MoreGames;
  engine::Ref<engine::Button> PlayBtn;
  engine::ObjectRef GameLogo;
  engine::Ref<UniGifImage> m_uniGifImage;

  // Instance state.
  std::filesystem::path persistancePath;
  std::string id;
  bool m_mutex = false;

  // Shared by every instance for the whole run.
  static inline engine::WorldStatic<std::vector<GifImagesList>> imagesList{std::vector<GifImagesList>{}};
  static inline engine::WorldStatic<std::optional<std::vector<std::string>>> videoLinks{std::nullopt};
  static inline engine::WorldStatic<int> randomNumberofApps{-99};
  static inline engine::WorldStatic<bool> IsFirstTime{false};
  static inline engine::WorldStatic<bool> isLooding{false};
  static inline engine::WorldStatic<bool> _updatesChecked{false};

  static constexpr float kSecondsPerApp = 30.0f;
  /// A connectivity probe's ping below this many milliseconds starts a download.
  static constexpr int kFastPingMs = 70;

  void Awake() override;
  /// The panel starts when it is enabled (OnEnable), not by the shared start sequence.
  void Start() override {}
  void OnEnable() override;
  void OnDisable() override;

  /// Loads the cache and starts a download (or the cached pictures) at once; the download
  /// goes on as a timed task.
  void MakingThreadToLoadImages();
  void checkForUpdates();
  void StartUpdateGifFiles() { loadConfig(); }
  void LoadGifImagesInList();
  /// The answer of a connectivity probe: a fast ping starts the descriptor download.
  void AfterCheckInternet(bool connection, int ping);
  engine::Task LoadImages(bool forceReplace);
  engine::Task LoadAgainIfRequired();
  engine::Task downloadImage(size_t index);
  engine::Task updateUI();
  engine::Task updateNativeAds(std::string responseJson);
  engine::Task PlayMoreGamesVideo();
  void LoadGifImage(std::string imagePath, std::string bundleId);
  engine::Task Loading(int addingInt);
  engine::Task SimpleLoading(int addingInt);
  void ReadDataAndPapulateVideoLinks();
  /// The still picture at `filePath`; none when it is missing or unreadable.
  [[nodiscard]] static engine::SpriteRef LoadJPG(const std::filesystem::path& filePath);
  /// The one shared action that opens the more-games page.
  [[nodiscard]] static std::function<void()> getBtnMoreGame();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 protected:
  bool& UpdatesChecked() override { return _updatesChecked.Get(); }
  engine::Task UpdateStep(std::string body) override { return updateNativeAds(std::move(body)); }
  engine::Task AfterAdoption(bool forceReplace) override { return LoadImages(forceReplace); }
  void OnDescriptorRequestFailed() override;

 private:
  engine::Task LoadPictures(bool forceReplace, bool loaderOnly);
  engine::Task LoadCachedOrStop();
  void AddVideoLink(const std::filesystem::path& path);
  void SetShown(bool promoShown);
  static void SetActive(const engine::ObjectRef& object, bool active);
};

}  // namespace promo
