#include "platform/store/scratch_mount.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace store_test {
namespace {

namespace fs = std::filesystem;

std::string Failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Moves this process into a mount namespace of its own, once. Empty when that worked.
const std::string& OwnNamespace() {
  static const std::string why = []() -> std::string {
    if (unshare(CLONE_NEWNS) != 0) return Failed("unshare(CLONE_NEWNS)");
    // Without this a mount made here would reach the rest of the machine through the shared
    // peers the namespace was copied with.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return Failed("making / private in the new namespace");
    }
    return {};
  }();
  return why;
}

}  // namespace

ScratchMount::~ScratchMount() { umount2(path_.c_str(), MNT_DETACH); }

std::unique_ptr<ScratchMount> ScratchMount::Tmpfs(const fs::path& where, std::size_t bytes,
                                                  std::string& why) {
  why = OwnNamespace();
  if (!why.empty()) return nullptr;
  const std::string size = "size=" + std::to_string(bytes);
  if (mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0) {
    why = Failed("mount tmpfs");
    return nullptr;
  }
  return std::unique_ptr<ScratchMount>(new ScratchMount(where));
}

std::unique_ptr<ScratchMount> ScratchMount::ReadOnlyBind(const fs::path& source,
                                                         const fs::path& where, std::string& why) {
  why = OwnNamespace();
  if (!why.empty()) return nullptr;
  if (mount(source.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    why = Failed("bind mount");
    return nullptr;
  }
  auto made = std::unique_ptr<ScratchMount>(new ScratchMount(where));
  // A bind mount takes read-only only in a remount.
  if (mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    why = Failed("remount read-only");
    return nullptr;
  }
  return made;
}

}  // namespace store_test
