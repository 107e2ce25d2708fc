#pragma once
// A SQLite VFS for tests: it wraps the default VFS and, once armed, refuses writes the way a
// failing disk, a full disk or a read-only mount does. Running as root, chmod cannot make a
// folder unwritable, and a tiny tmpfs needs mount rights; this shim needs neither.

namespace store_test {

class FailingVfs {
 public:
  /// The shim, registered with SQLite on first use (not as the default VFS).
  [[nodiscard]] static FailingVfs& Get();

  /// Name to pass as OpenOptions::vfsName.
  [[nodiscard]] const char* Name() const;
  /// From now on every write returns `sqliteCode` (e.g. SQLITE_FULL, SQLITE_IOERR_WRITE).
  void Arm(int sqliteCode);
  /// From now on the disk is full: writes fail with SQLITE_FULL, and the -shm file that
  /// opening a WAL store makes cannot be given its size (SQLITE_IOERR_SHMSIZE, as SQLite
  /// reports ENOSPC there).
  void ArmFullDisk();
  /// From now on the folder is a read-only mount: files open read-only (a missing one cannot be
  /// made: SQLITE_CANTOPEN), no -shm file can be made (SQLITE_CANTOPEN), nothing can be deleted
  /// and nothing is writable.
  void ArmReadOnlyMount();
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
