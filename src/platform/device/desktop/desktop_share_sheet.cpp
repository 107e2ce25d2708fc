/*
 * Shares pictures by starting a program on the folder of the last file in the request and showing
 * a toast that names the folder. A request without files, with a missing newest file or with an
 * unsuitable folder ends early with a log line and no toast. Started programs run on their own;
 * their process ids are kept so that later calls can collect them.
 */
#include "platform/device/desktop/desktop_share_sheet.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "platform/log/log.h"

extern char** environ;

namespace device {

namespace {

// A child reads the toast: the folder's own name says where to look, never a whole path.
std::string WhereItIs(const std::filesystem::path& folder) {
  return "Your picture is in the folder " + folder.filename().string();
}

}  // namespace

bool IsSafeFolderToOpen(const std::filesystem::path& folder) {
  const std::string text = folder.string();
  if (text.empty() || text.front() != '/') return false;  // absolute, so never read as an option
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

DesktopShareSheet::DesktopShareSheet(Toast& toast, std::string program, bool openWindows)
    : toast_(toast), program_(std::move(program)), openWindows_(openWindows) {}

// Reap() does not block, so destruction never waits for a launcher that is still running.
DesktopShareSheet::~DesktopShareSheet() { Reap(); }

void DesktopShareSheet::Share(const ShareRequest& request) {
  Reap();
  if (request.files.empty()) {
    game_log::Warn("share: nothing to share");
    return;
  }
  const std::filesystem::path& newest = request.files.back();
  std::error_code error;
  // Made absolute before the parent is taken: a relative "photo.png" has an empty parent, which
  // the folder check below would refuse.
  const std::filesystem::path folder = std::filesystem::absolute(newest, error).parent_path();
  game_log::Infof("share: {} picture(s), newest {}, text \"{}\"", request.files.size(), newest.string(), request.text);
  if (!std::filesystem::exists(newest, error)) {
    game_log::Warnf("share: {} does not exist", newest.string());
    return;
  }
  if (!IsSafeFolderToOpen(folder)) {
    game_log::Errorf("share: the folder {} is not opened (not a plain absolute path)", folder.string());
    return;
  }
  if (!openWindows_) {
    toast_.Show(WhereItIs(folder), true);
    return;
  }
  // posix_spawnp takes writable char pointers, so the arguments are local copies that outlive the
  // call.
  std::string program = program_;
  std::string argument = folder.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int rc = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, hence strerror(rc) and not errno. The toast
  // still follows, as the picture exists even if no window opens.
  if (rc != 0) {
    game_log::Errorf("share: cannot start {} for {}: {}", program_, folder.string(), std::strerror(rc));
  } else {
    children_.push_back(child);
  }
  toast_.Show(WhereItIs(folder), true);
}

void DesktopShareSheet::Reap() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    // With WNOHANG, 0 means the child is still running and stays listed. Its pid means it was just
    // collected, and -1 that it cannot be waited for; both drop the entry.
    return waitpid(child, &status, WNOHANG) != 0;
  });
}

}  // namespace device
