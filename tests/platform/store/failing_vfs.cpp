#include "platform/store/failing_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace store_test {
namespace {

constexpr const char* kVfsName = "game-test-failing";

std::atomic<int> failCode{0};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;

// The real file lives right behind ours in the block SQLite allocates (see szOsFile).
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }
const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

int ShimClose(sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); }
int ShimRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return RealMethods(f).xRead(Real(f), data, amount, offset);
}
int ShimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (const int code = failCode.load(); code != 0) return code;
  return RealMethods(f).xWrite(Real(f), data, amount, offset);
}
int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (const int code = failCode.load(); code != 0) return code;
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
int ShimShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
  return RealMethods(f).xShmMap(Real(f), page, pageSize, extend, out);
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
  const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
  // SQLite closes a file whose methods are set, so ours mirror whether the real one is open.
  file->pMethods = shim->real->pMethods != nullptr ? &shimMethods : nullptr;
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
  shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
  shimVfs.xOpen = ShimOpen;
  if (sqlite3_vfs_register(&shimVfs, 0) != SQLITE_OK) {
    throw std::runtime_error("FailingVfs: sqlite3_vfs_register failed");
  }
}

FailingVfs& FailingVfs::Get() {
  static FailingVfs vfs;
  return vfs;
}

const char* FailingVfs::Name() const { return kVfsName; }

void FailingVfs::Arm(int sqliteCode) { failCode.store(sqliteCode); }

void FailingVfs::Disarm() { failCode.store(0); }

}  // namespace store_test
