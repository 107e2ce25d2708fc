#pragma once
// The system share sheet: a message and pictures handed to another app. On the desktop it
// opens the folder of the picture and says where it is; tests record the requests.
#include <filesystem>
#include <string>
#include <vector>

namespace device {

/// One share request; files are only ever added to it (the game reuses one request).
struct ShareRequest {
  std::string text;
  std::vector<std::filesystem::path> files;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;

  /// Opens the sheet with `request`; a path that names no file is handed on unchanged.
  virtual void Share(const ShareRequest& request) = 0;

 protected:
  ShareSheet() = default;
};

}  // namespace device
