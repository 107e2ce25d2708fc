// The page's services: the same set the desktop wires, where the browser has its own way.
// Reachability follows navigator.onLine (and the page's online/offline events), links open
// through window.open (the scheme allow-list of UrlOpener still decides what may open), the
// photo is kept in the album in the player's store (IndexedDB) and offered as a download, and
// the share sheet is the browser's own (Web Share) where it has one, else the same download.
// The rest are the desktop's stand-ins, which only write to the page's own file system.
#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>

#include "platform/device/desktop/desktop_gallery.h"
#include "platform/device/device_services.h"
#include "platform/device/url_opener.h"
#include "platform/log/log.h"
#include "platform/net/ping.h"

// clang-format off
EM_JS(int, game_page_online, (), {
  return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0;
});
EM_JS(int, game_page_open, (const char* url), {
  const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return w === null ? 0 : 1;
});
// Hands the bytes to the browser as a file the player may keep (a download of the PNG).
EM_JS(void, game_page_download, (const char* name, const unsigned char* bytes, int size), {
  const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "image/png"});
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = UTF8ToString(name);
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
});
// The browser's share sheet with the picture where it can share files; 0 where it cannot.
EM_JS(int, game_page_share, (const char* text, const char* name, const unsigned char* bytes, int size), {
  if (!navigator.share || !navigator.canShare || typeof File === "undefined") return 0;
  const file = new File([HEAPU8.slice(bytes, bytes + size)], UTF8ToString(name), {type: "image/png"});
  const data = {text: UTF8ToString(text), files: [file]};
  if (!navigator.canShare(data)) return 0;
  navigator.share(data).catch(function(e) { console.log("share: " + e.name); });
  return 1;
});
EM_JS(void, game_page_persist_store, (), {
  if (Module.persistStore) Module.persistStore();
});
// From here on the page's store says what it has to say in the game's log, the lines it kept
// before the game ran first.
EM_JS(void, game_page_store_speaks, (), {
  Module.storeLog = function(text) { Module.ccall("game_page_store_note", null, ["string"], [text]); };
  (Module.storeNotes || []).splice(0).forEach(Module.storeLog);
});
// clang-format on

// A line of the page's store (the player's progress in IndexedDB): a refused browser, a refused
// save, a second tab. Each is a fault the page has already handled by playing from memory.
extern "C" EMSCRIPTEN_KEEPALIVE void game_page_store_note(const char* text) {
  game_log::Warn(game_log::Untrusted(text, 400));
}

namespace device {

namespace {

/// The browser says whether it has a network; the page hears its online and offline events.
class PageReachability final : public net::Reachability {
 public:
  explicit PageReachability(bool offline) : offline_(offline) {}
  [[nodiscard]] net::NetworkReachability Current() const override {
    if (offline_ || game_page_online() == 0) return net::NetworkReachability::NotReachable;
    return net::NetworkReachability::ReachableViaLocalAreaNetwork;
  }

 private:
  bool offline_;
};

/// Checked addresses open in a new tab, cut off from this page (noopener).
class PageUrlOpener final : public UrlOpener {
 public:
  explicit PageUrlOpener(std::string storePagePrefix) : UrlOpener(std::move(storePagePrefix)) {}

 protected:
  bool Launch(const std::string& url) override {
    if (game_page_open(url.c_str()) == 0) {
      game_log::Warnf("OpenURL: the browser blocked the new tab for {}", game_log::Untrusted(url));
      return false;
    }
    game_log::Infof("OpenURL: {}", game_log::Untrusted(url));
    return true;
  }
};

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The album lives in the player's store (so it survives a reload); each saved photo is also
/// offered as a download, the browser's way of putting a picture in the player's own files.
class PageGallery final : public Gallery {
 public:
  explicit PageGallery(std::filesystem::path picturesDir) : album_({.picturesDir = std::move(picturesDir)}) {}
  PermissionState RequestPermission(std::string_view permission) override {
    return album_.RequestPermission(permission);
  }
  GallerySave SaveImageToGallery(std::span<const uint8_t> png, std::string_view album,
                                 std::string_view fileName) override {
    GallerySave saved = album_.SaveImageToGallery(png, album, fileName);
    if (saved.file.empty()) return saved;
    game_page_persist_store();
    game_page_download(saved.file.filename().string().c_str(), png.data(), static_cast<int>(png.size()));
    return saved;
  }

 private:
  DesktopGallery album_;
};

/// Web Share with the newest picture where the browser can share files, else its download.
class PageShareSheet final : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override {
    if (request.files.empty()) {
      game_log::Warn("share: nothing to share");
      return;
    }
    const std::filesystem::path& newest = request.files.back();
    const std::string bytes = ReadBytes(newest);
    if (bytes.empty()) {
      game_log::Warnf("share: {} does not exist", newest.string());
      return;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::string name = newest.filename().string();
    if (game_page_share(request.text.c_str(), name.c_str(), data, static_cast<int>(bytes.size())) != 0) {
      game_log::Infof("share: {} handed to the browser's share sheet", name);
      return;
    }
    game_log::Infof("share: no share sheet in this browser; {} offered as a download", name);
    game_page_download(name.c_str(), data, static_cast<int>(bytes.size()));
  }
};

}  // namespace

DeviceServices MakeDesktopDeviceServices(const DesktopDeviceOptions& options) {
  DeviceServices services = MakeSharedDeviceServices(options);
  if (!services.reachability) services.reachability = std::make_unique<PageReachability>(options.offline);
  // A page cannot send ICMP: pings answer at once; whether there is a network at all is the
  // reachability's to say.
  services.ping = std::make_unique<net::ScriptedPingService>();
  services.urlOpener = std::make_unique<PageUrlOpener>(services.app.storePagePrefix);
  services.gallery = std::make_unique<PageGallery>(services.app.persistentDataPath / "Pictures");
  services.shareSheet = std::make_unique<PageShareSheet>();
  game_page_store_speaks();
  return services;
}

}  // namespace device
