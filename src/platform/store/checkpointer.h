#pragma once
// Folds the store's write-ahead log back into its file on a thread of its own.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace store {

/// A checkpoint ends in two fsyncs (8-16 ms on an ordinary disk); run on the writer's thread
/// every thousand pages, as SQLite does by default, it would stall a frame now and then. This
/// runs it beside the frame loop on a second connection, which WAL allows while writes go on.
class Checkpointer {
 public:
  /// Opens a second connection to `file`; null when it cannot (the caller then checkpoints on
  /// its own thread). `vfsName` empty means the default VFS.
  [[nodiscard]] static std::unique_ptr<Checkpointer> Start(const std::filesystem::path& file,
                                                           const std::string& vfsName);
  /// Waits for a checkpoint in progress, then closes the connection.
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  /// Asks for a checkpoint soon; cheap, safe from any thread (the writer's WAL hook calls it).
  void Request();

 private:
  Checkpointer(std::filesystem::path file, sqlite3* db);
  void Run();

  std::filesystem::path file_;
  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace store
