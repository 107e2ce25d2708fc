#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/device/url_opener.h"

namespace device {

/// Hands checked addresses to the desktop's browser through `xdg-open`, started with an
/// argument vector (never a shell), so an address cannot become a command.
class DesktopUrlOpener final : public UrlOpener {
 public:
  /// `program` is looked up on PATH; tests pass a harmless one.
  explicit DesktopUrlOpener(std::string storePagePrefix, std::string program = "xdg-open");
  ~DesktopUrlOpener() override;

 protected:
  bool Launch(const std::string& url) override;

 private:
  /// Collects launchers that have finished, so none is left a zombie.
  void Reap();

  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace device
