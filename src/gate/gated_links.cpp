#include "gate/gated_links.h"

#include <functional>
#include <memory>

#include "gate/parental_gate.h"
#include "platform/device/device_locator.h"
#include "platform/log/log.h"

namespace gate {
namespace {

bool OpenBehindGate(std::string_view what, std::function<bool(device::UrlOpener& opener)> open) {
  // Behind the gate the link opens later, when this call is long gone: the answer outlives it.
  const auto opened = std::make_shared<bool>(false);
  ParentalGate::Guard(what, [what = std::string(what), open = std::move(open), opened] {
    device::DeviceServices* services = device::CurrentDeviceServices();
    if (services == nullptr || !services->urlOpener) {
      game_log::Warnf("{}: no URL opener in this game; nothing opened", what);
      return;
    }
    *opened = open(*services->urlOpener);
  });
  return *opened;
}

}  // namespace

bool OpenUrlBehindGate(std::string_view what, std::string url) {
  // A gate in front of nothing would leave a grown-up who passed it wondering what broke.
  if (url.empty()) {
    game_log::Warnf("{}: no address is set; nothing opened and no gate shown", what);
    return false;
  }
  return OpenBehindGate(
      what, [url = std::move(url)](device::UrlOpener& opener) { return opener.OpenURL(url); });
}

bool OpenStorePageBehindGate(std::string_view what, std::string packageId) {
  const device::DeviceServices* services = device::CurrentDeviceServices();
  if (services == nullptr || !services->urlOpener) {
    game_log::Warnf("{}: no URL opener in this game; nothing opened", what);
    return false;
  }
  if (!services->urlOpener->opensStorePages()) {
    game_log::Warnf("{}: no store-page address is set; nothing opened and no gate shown", what);
    return false;
  }
  return OpenBehindGate(what, [id = std::move(packageId)](device::UrlOpener& opener) {
    return opener.OpenStorePage(id);
  });
}

}  // namespace gate
