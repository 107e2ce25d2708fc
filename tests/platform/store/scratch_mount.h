#pragma once
// Real file systems that refuse writes, for tests: a small tmpfs (to fill up) or a read-only
// bind mount. The test process first moves into a private mount namespace of its own, so no
// mount is ever seen outside it and every mount goes away with the process, even one that
// dies. (A helper process holding the mounts would not do: SQLite resolves the magic
// /proc/<pid>/root link back to our own view.) Where mounts are not allowed (no CAP_SYS_ADMIN,
// a container that forbids them) the factories return null and say why.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace store_test {

class ScratchMount {
 public:
  /// A tmpfs of `bytes` over the empty folder `where`.
  [[nodiscard]] static std::unique_ptr<ScratchMount> Tmpfs(const std::filesystem::path& where,
                                                           std::size_t bytes, std::string& why);
  /// `source` seen read-only at the empty folder `where`.
  [[nodiscard]] static std::unique_ptr<ScratchMount> ReadOnlyBind(
      const std::filesystem::path& source, const std::filesystem::path& where, std::string& why);

  /// Unmounts.
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  explicit ScratchMount(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;
};

}  // namespace store_test
