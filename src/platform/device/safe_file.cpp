/*
 * Puts a whole file in place by way of a temporary and a rename, so a reader finds either the old
 * contents or the new, and picks unused names for new files.
 */
#include "platform/device/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace device {

bool WriteFileReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  static std::atomic<unsigned> counter{0};
  // A bare file name has no parent, so the current folder stands in. The temporary goes beside the
  // target because rename cannot cross file systems.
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
  while (failure == 0 && done < bytes.size()) {
    // One write may take only part of the bytes, so each round resumes at `done`.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a full disk, or the loop would never end.
    if (n <= 0)
      failure = n < 0 ? errno : ENOSPC;
    else
      done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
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

std::filesystem::path FirstFreeName(const std::filesystem::path& folder, const std::string& stem,
                                    const std::string& ext) {
  std::error_code error;
  std::filesystem::path candidate = folder / (stem + ext);
  // With shot.png and shot_2.png present, the result is shot_3.png.
  for (int n = 2; std::filesystem::exists(candidate, error) && n < 100000; ++n)
    candidate = folder / (stem + "_" + std::to_string(n) + ext);
  return candidate;
}

}  // namespace device
