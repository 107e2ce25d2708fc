#include "platform/store/checkpointer.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/log/log.h"

namespace store {

std::unique_ptr<Checkpointer> Checkpointer::Start(const std::filesystem::path& file,
                                                  const std::string& vfsName) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 vfsName.empty() ? nullptr : vfsName.c_str());
  if (rc != SQLITE_OK) {
    game_log::Warnf("store: no background checkpoints for {} ({}); writes will do them",
                    game_log::Untrusted(file.string(), 1024),
                    db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return nullptr;
  }
  // Never fold the WAL on close: the writer's connection closes last and does it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  try {
    return std::unique_ptr<Checkpointer>(new Checkpointer(file, db));
  } catch (const std::system_error& e) {
    // No thread to be had (a browser page has one): the writes fold the WAL themselves.
    game_log::Warnf("store: no background checkpoints for {} (no thread: {}); writes will do them",
                    game_log::Untrusted(file.string(), 1024), e.what());
    sqlite3_close_v2(db);
    return nullptr;
  }
}

Checkpointer::Checkpointer(std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)), db_(db), thread_([this] { Run(); }) {}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Only after the join, since Run uses this connection until it returns.
  sqlite3_close_v2(db_);
}

void Checkpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void Checkpointer::LogGrewTo(int pages, int threshold) {
  // The log starts again from nothing once a checkpoint folded it all: the count falls.
  const int level = threshold > 0 ? pages / threshold : 0;
  if (level > askedAt_) Request();
  askedAt_ = level;
}

void Checkpointer::Run() {
  bool failing = false;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    // Cleared before the checkpoint, so a request arriving during it is kept.
    requested_ = false;
    lock.unlock();
    // PASSIVE never waits for the writer; what it cannot fold now the next request will.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && !failing) {
      game_log::Warnf("store: background checkpoint of {} failed: {}",
                      game_log::Untrusted(file_.string(), 1024), sqlite3_errmsg(db_));
    }
    // A busy result ends a run of failures too, so the next real error is logged again.
    failing = rc != SQLITE_OK && rc != SQLITE_BUSY;
    lock.lock();
  }
}

}  // namespace store
