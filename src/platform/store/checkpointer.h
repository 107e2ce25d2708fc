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

  /// Asks for a checkpoint soon; cheap, safe from any thread.
  void Request();
  /// The writer's log now holds `pages`: asks once each time it passes another multiple of
  /// `threshold` (a checkpoint that could not fold everything is asked again a threshold
  /// later), instead of waking the thread at every write past it. Writer's thread only.
  void LogGrewTo(int pages, int threshold);

 private:
  Checkpointer(std::filesystem::path file, sqlite3* db);
  void Run();

  std::filesystem::path file_;
  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  int askedAt_ = 0;  // the multiple of the threshold last asked for (the writer's thread)
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace store
