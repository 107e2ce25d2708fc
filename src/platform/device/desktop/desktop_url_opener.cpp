/*
 * Starts the opener program with the address as its single argument and returns without waiting
 * for it. Process ids of started launchers stay in children_ until a later Launch or the
 * destructor finds them finished.
 */
#include "platform/device/desktop/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <utility>

#include "platform/log/log.h"

extern char** environ;

namespace device {

DesktopUrlOpener::DesktopUrlOpener(std::string storePagePrefix, std::string program)
    : UrlOpener(std::move(storePagePrefix)), program_(std::move(program)) {}

// Makes one pass without blocking, so a launcher that is still running does not delay shutdown.
DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

bool DesktopUrlOpener::Launch(const std::string& url) {
  Reap();
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int rc = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ);
  // The error comes back as the return value, not in errno. A true result means only that the
  // launcher was started, not that a page opened.
  if (rc != 0) {
    game_log::Errorf("OpenURL: cannot start {} for {}: {}", program_, game_log::Untrusted(url),
                     std::strerror(rc));
    return false;
  }
  game_log::Infof("OpenURL: {}", game_log::Untrusted(url));
  children_.push_back(child);
  return true;
}

void DesktopUrlOpener::Reap() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) != 0;  // finished, or not ours any more
  });
}

}  // namespace device
