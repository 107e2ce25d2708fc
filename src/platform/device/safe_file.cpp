/*
 * Replaces files whole by writing a hidden temporary in the same folder and renaming it over the
 * target, and clears away temporaries that a killed process left. The temporary's name ties the
 * two together: the writer puts its process id there, and the cleanup parses it back out to spare
 * its own process's writes. A change to that format must be made in both. A separate helper probes
 * for an unused file name.
 */
#include "platform/device/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/log/log.h"

namespace device {

bool WriteFileReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  static std::atomic<unsigned> counter{0};
  // A bare file name has an empty parent, so the current folder is used; rename needs both paths
  // on one filesystem.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // A name of our own per write: two writers of the same picture never share a temporary.
  const std::filesystem::path temp = folder / ("." + file.filename().string() + ".tmp-" +
                                               std::to_string(getpid()) + "-" + std::to_string(counter++));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    game_log::Errorf("file: cannot write {} ({})", file.string(), std::strerror(errno));
    return false;
  }
  size_t done = 0;
  int failure = 0;
  // One write may take only part of the bytes, so done advances until all are out; a zero return
  // sets no errno and counts as ENOSPC.
  while (failure == 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      failure = n < 0 ? errno : ENOSPC;
    else
      done += static_cast<size_t>(n);
  }
  // Synced before the rename, or a crash could leave the final name pointing at data that never
  // reached the disk.
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temp.c_str(), file.c_str()) != 0) failure = errno;
  if (failure != 0) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    game_log::Errorf("file: writing {} failed ({}); nothing was left behind", file.string(),
                     std::strerror(failure));
    return false;
  }
  // The rename is only durable once the folder itself is on disk.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

namespace {

// ".<name>.tmp-<pid>-<n>" as WriteFileReplacing makes them; the pid, when the name is one.
std::optional<long> WriterOfTemporary(const std::string& name) {
  // For ".a.png.tmp-812-3" the mark is 6, the tail "812-3" and the result 812; rfind lets the
  // target's own name contain ".tmp-".
  const size_t mark = name.rfind(".tmp-");
  if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2)
    return std::nullopt;
  const std::string tail = name.substr(mark + 5);
  const size_t dash = tail.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) return std::nullopt;
  const auto digits = [](std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The pid may have at most nine digits, so stol cannot overflow even a 32-bit long.
  if (!digits(std::string_view(tail).substr(0, dash)) ||
      !digits(std::string_view(tail).substr(dash + 1)) || dash > 9)
    return std::nullopt;
  return std::stol(tail.substr(0, dash));
}

}  // namespace

void RemoveInterruptedWrites(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::optional<long> writer = WriterOfTemporary(name);
    if (!writer || *writer == static_cast<long>(getpid())) continue;
    std::error_code removeError;
    // A folder that happens to bear such a name is kept.
    if (!it->is_regular_file(removeError)) continue;
    std::filesystem::remove(it->path(), removeError);
    if (removeError)
      game_log::Warnf("file: cannot remove {}, left by a write that did not finish ({})",
                      it->path().string(), removeError.message());
    else
      game_log::Infof("file: removed {}, left by a write that did not finish", it->path().string());
  }
}

std::filesystem::path FirstFreeName(const std::filesystem::path& folder, const std::string& stem,
                                    const std::string& ext) {
  std::error_code error;
  std::filesystem::path candidate = folder / (stem + ext);
  // With "pic.png" taken, the next tries are "pic_2.png" and "pic_3.png".
  for (int n = 2; std::filesystem::exists(candidate, error) && n < 100000; ++n)
    candidate = folder / (stem + "_" + std::to_string(n) + ext);
  return candidate;
}

}  // namespace device
