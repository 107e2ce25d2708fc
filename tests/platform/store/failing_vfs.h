#pragma once
// A SQLite VFS for tests: it wraps the default VFS and, once armed, refuses every write the way a
// full or failing disk does. Running as root, chmod cannot make a folder unwritable, and a tiny
// tmpfs needs mount rights; this shim needs neither.

namespace store_test {

class FailingVfs {
 public:
  /// The shim, registered with SQLite on first use (not as the default VFS).
  [[nodiscard]] static FailingVfs& Get();

  /// Name to pass as OpenOptions::vfsName.
  [[nodiscard]] const char* Name() const;
  /// From now on every write returns `sqliteCode` (e.g. SQLITE_FULL, SQLITE_IOERR_WRITE).
  void Arm(int sqliteCode);
  void Disarm();

 private:
  FailingVfs();
};

/// Disarms the shim when a test ends, even one that failed half-way.
class FailingVfsGuard {
 public:
  FailingVfsGuard() = default;
  ~FailingVfsGuard() { FailingVfs::Get().Disarm(); }
  FailingVfsGuard(const FailingVfsGuard&) = delete;
  FailingVfsGuard& operator=(const FailingVfsGuard&) = delete;
};

}  // namespace store_test
