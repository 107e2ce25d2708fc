#pragma once
#include <string>
#include <vector>

#include "platform/device/url_opener.h"

namespace device {

/// Records the addresses that passed the checks and would have been opened.
class RecordingUrlOpener final : public UrlOpener {
 public:
  explicit RecordingUrlOpener(std::string storePagePrefix = {}) : UrlOpener(std::move(storePagePrefix)) {}
  [[nodiscard]] const std::vector<std::string>& Opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 protected:
  bool Launch(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace device
