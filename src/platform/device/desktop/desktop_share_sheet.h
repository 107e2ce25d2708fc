#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/device/share_sheet.h"
#include "platform/device/toast.h"

namespace device {

/// A desktop has no share sheet: it opens the folder that holds the newest picture of the
/// request in the file manager (`xdg-open` started with an argument vector, never a shell)
/// and shows a toast saying where the picture is.
class DesktopShareSheet final : public ShareSheet {
 public:
  /// `toast` must outlive this; `program` is looked up on PATH (tests pass a harmless one).
  /// Without `openWindows` (headless runs) only the toast says where the picture is.
  explicit DesktopShareSheet(Toast& toast, std::string program = "xdg-open", bool openWindows = true);
  ~DesktopShareSheet() override;
  void Share(const ShareRequest& request) override;

 private:
  void Reap();
  Toast& toast_;
  std::string program_;
  bool openWindows_;
  std::vector<pid_t> children_;
};

/// Whether `folder` may be handed to the opener: absolute, printable, no leading '-'.
[[nodiscard]] bool IsSafeFolderToOpen(const std::filesystem::path& folder);

}  // namespace device
