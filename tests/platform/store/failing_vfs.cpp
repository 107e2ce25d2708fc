/*
 * Wraps SQLite's default VFS in a second one, registered under its own name, whose calls go to the
 * real files until a failure is armed. A connection that names this VFS gets its files from
 * ShimOpen, which ties each to a real file and installs the method table that forwards or refuses
 * each call. The mode and the refusal code are shared by the whole process and read at each call,
 * so arming also reaches files already open.
 */
#include "platform/store/failing_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace store_test {
namespace {

constexpr const char* kVfsName = "game-test-failing";

enum class Mode { kOff, kFailWrites, kFullDisk, kReadOnlyMount };

std::atomic<Mode> mode{Mode::kOff};
std::atomic<int> failCode{0};  // what a refused write returns
sqlite3_vfs* realVfs = nullptr;
// SQLite links this struct into its own list on registration and keeps the pointer, so it needs
// static storage.
sqlite3_vfs shimVfs;

// The real file lives right behind ours in the block SQLite allocates (see szOsFile).
struct ShimFile {
  // Must stay first: SQLite hands out a pointer to this base, and Real() casts it back to the
  // whole ShimFile.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }
// Valid only while the real file is open, since a closed one has no method table to dereference.
const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

int ShimClose(sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); }
int ShimRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return RealMethods(f).xRead(Real(f), data, amount, offset);
}
// Every armed mode refuses here before the real file is touched, so no part of the data is
// written.
int ShimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (mode.load() != Mode::kOff) return failCode.load();
  return RealMethods(f).xWrite(Real(f), data, amount, offset);
}
int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (mode.load() != Mode::kOff) return failCode.load();
  return RealMethods(f).xTruncate(Real(f), size);
}
int ShimSync(sqlite3_file* f, int flags) { return RealMethods(f).xSync(Real(f), flags); }
int ShimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return RealMethods(f).xFileSize(Real(f), size);
}
int ShimLock(sqlite3_file* f, int level) { return RealMethods(f).xLock(Real(f), level); }
int ShimUnlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); }
int ShimCheckReservedLock(sqlite3_file* f, int* out) {
  return RealMethods(f).xCheckReservedLock(Real(f), out);
}
int ShimFileControl(sqlite3_file* f, int op, void* arg) {
  return RealMethods(f).xFileControl(Real(f), op, arg);
}
int ShimSectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); }
int ShimDeviceCharacteristics(sqlite3_file* f) {
  return RealMethods(f).xDeviceCharacteristics(Real(f));
}
// Plain kFailWrites takes the default branch: shared memory still maps, and the failure shows only
// at a write or truncate.
int ShimShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
  // The shim cannot tell a -shm file that exists from one to be made; it treats each as the
  // latter, which is what a store closed cleanly (its -shm removed) meets.
  switch (mode.load()) {
    case Mode::kFullDisk:
      return SQLITE_IOERR_SHMSIZE;
    case Mode::kReadOnlyMount:
      return SQLITE_CANTOPEN;
    default:
      return RealMethods(f).xShmMap(Real(f), page, pageSize, extend, out);
  }
}
int ShimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealMethods(f).xShmLock(Real(f), offset, n, flags);
}
void ShimShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); }
int ShimShmUnmap(sqlite3_file* f, int deleteFlag) {
  return RealMethods(f).xShmUnmap(Real(f), deleteFlag);
}
int ShimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return RealMethods(f).xFetch(Real(f), offset, amount, out);
}
int ShimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return RealMethods(f).xUnfetch(Real(f), offset, page);
}

// The entries are positional. ShimLock and ShimUnlock share a signature, so swapping them would
// still compile. Version 3 tells SQLite that the table runs through the shared-memory and fetch
// methods.
const sqlite3_io_methods shimMethods = {
    3,
    ShimClose,
    ShimRead,
    ShimWrite,
    ShimTruncate,
    ShimSync,
    ShimFileSize,
    ShimLock,
    ShimUnlock,
    ShimCheckReservedLock,
    ShimFileControl,
    ShimSectorSize,
    ShimDeviceCharacteristics,
    ShimShmMap,
    ShimShmLock,
    ShimShmBarrier,
    ShimShmUnmap,
    ShimFetch,
    ShimUnfetch,
};

int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // For a main database, flags 0x106 (main db, create, read-write) become 0x101 (main db,
  // read-only).
  if (mode.load() == Mode::kReadOnlyMount && (flags & SQLITE_OPEN_READWRITE) != 0) {
    // What the real VFS does when open(O_RDWR) fails with EROFS: it opens read-only instead,
    // which fails for a file that is not there.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
  // SQLite closes a file whose methods are set, so ours mirror whether the real one is open.
  file->pMethods = shim->real->pMethods != nullptr ? &shimMethods : nullptr;
  return rc;
}

// On the read-only mount nothing is removed, and the code tells a file that is there from one
// already gone. A failed xAccess leaves exists at 0 and counts as gone.
int ShimDelete(sqlite3_vfs*, const char* name, int syncDir) {
  if (mode.load() == Mode::kReadOnlyMount) {
    int exists = 0;
    realVfs->xAccess(realVfs, name, SQLITE_ACCESS_EXISTS, &exists);
    return exists != 0 ? SQLITE_IOERR_DELETE : SQLITE_IOERR_DELETE_NOENT;
  }
  return realVfs->xDelete(realVfs, name, syncDir);
}

// Only the question about write access is overridden, after the real call; a plain existence check
// keeps its true answer.
int ShimAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
  const int rc = realVfs->xAccess(realVfs, name, flags, result);
  if (mode.load() == Mode::kReadOnlyMount && flags == SQLITE_ACCESS_READWRITE) *result = 0;
  return rc;
}

}  // namespace

FailingVfs::FailingVfs() {
  realVfs = sqlite3_vfs_find(nullptr);
  if (realVfs == nullptr || realVfs->iVersion < 3) {
    throw std::runtime_error("FailingVfs: no default SQLite VFS to wrap");
  }
  // The copy keeps the real VFS's pAppData, so the borrowed methods still find their state.
  shimVfs = *realVfs;
  shimVfs.zName = kVfsName;
  // Room for both files in one block: with 8-byte pointers ShimFile takes 16 bytes, so a real file
  // of 120 would ask for 136.
  shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
  shimVfs.xOpen = ShimOpen;
  shimVfs.xDelete = ShimDelete;
  shimVfs.xAccess = ShimAccess;
  // The 0 keeps the real VFS as the default, so connections that don't ask for this one by name
  // are unaffected.
  if (sqlite3_vfs_register(&shimVfs, 0) != SQLITE_OK) {
    throw std::runtime_error("FailingVfs: sqlite3_vfs_register failed");
  }
}

// Built and registered on the first call; if the constructor throws, the next call tries again.
FailingVfs& FailingVfs::Get() {
  static FailingVfs vfs;
  return vfs;
}

const char* FailingVfs::Name() const { return kVfsName; }

// The code is stored before the mode, so a write that sees the switch from kOff also finds its
// code.
void FailingVfs::Arm(int sqliteCode) {
  failCode.store(sqliteCode);
  mode.store(Mode::kFailWrites);
}

void FailingVfs::ArmFullDisk() {
  failCode.store(SQLITE_FULL);
  mode.store(Mode::kFullDisk);
}

// Only files opened from now on are downgraded to read-only; those already open just have their
// writes and truncates refused.
void FailingVfs::ArmReadOnlyMount() {
  failCode.store(SQLITE_READONLY);
  mode.store(Mode::kReadOnlyMount);
}

// The code may stay behind, as it is read only while a mode is armed. A file opened read-only
// under the mount stays so until it is reopened.
void FailingVfs::Disarm() { mode.store(Mode::kOff); }

}  // namespace store_test
