#pragma once
// The persistent key-value store of the game's stored settings (ints, floats, texts).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace store {

enum class ValueType { Int, Float, Text };

/// How a store file is opened. The defaults are what the game uses.
struct OpenOptions {
  /// Name of a registered SQLite VFS; empty means the default one. Tests pass a shim here that
  /// makes writes fail on demand.
  std::string vfsName;
};

/// SQLite-backed store: one row per key, WAL, every write committed at once, reads served
/// from an in-memory cache. A corrupt file, or one that is not a store, is moved aside exactly
/// as it was found (kept for inspection) and the game starts from defaults with an error
/// logged. A sound file on a disk that takes no writes (full, mounted read-only) is read
/// without writing, and the run plays with that progress, its changes kept in memory. A
/// failed write is logged and the value is still served from memory for the rest of the run.
/// A file removed or replaced while the game runs (the player deleted the data folder) is
/// noticed at the next write, logged, and the rest of the run plays from memory.
/// Not thread-safe: one thread (the frame loop) owns a store.
class KeyValueStore {
 public:
  /// Opens (or creates) the store file and its parent folder. Never fails: on any trouble it
  /// falls back to a fresh file, to the values read from a file it cannot write, or to memory
  /// only, and logs why. A file that is not a sound store is renamed, unchanged, to
  /// `<name>.corrupt-<YYYYMMDD-HHMMSS>` beside it, never deleted.
  [[nodiscard]] static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  [[nodiscard]] static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                                           const OpenOptions& options);
  /// A store that lives in memory only (tests, tools).
  [[nodiscard]] static std::unique_ptr<KeyValueStore> InMemory();

  virtual ~KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// Absent key, or a key of another type: `def` (an error is logged for a type mismatch, once
  /// per key so a read in the frame loop does not flood the log).
  [[nodiscard]] virtual int GetInt(std::string_view key, int def = 0) const = 0;
  [[nodiscard]] virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
  [[nodiscard]] virtual std::string GetString(std::string_view key,
                                              std::string_view def = {}) const = 0;
  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
  [[nodiscard]] virtual std::optional<ValueType> TypeOf(std::string_view key) const = 0;

  /// Committed before it returns (a crash after it loses nothing). A key keeps the type of its
  /// latest write. A write the disk refuses is logged (once per run of failures), kept in
  /// memory and written again after the next write that succeeds.
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;

  /// Makes every committed write durable against power loss (a full checkpoint + fsync).
  virtual void Flush() = 0;
  /// False when the store runs from memory only because its file could not be opened or
  /// written, or while some writes wait in memory for the disk to take them.
  [[nodiscard]] virtual bool IsPersistent() const = 0;
  [[nodiscard]] virtual const std::filesystem::path& File() const = 0;
  /// The int `key` holds in the file on disk, which is what the next launch reads: it differs
  /// from GetInt when the disk refused the latest writes. None when the file holds no int there
  /// or cannot be read. It reads the file: for a report, not for the frame loop.
  [[nodiscard]] virtual std::optional<int> GetIntOnDisk(std::string_view key) const = 0;
  /// The frame loop calls this as each frame begins. From then on a removed or replaced file is
  /// looked for at the first write of each frame, not at every write of a burst; a store that
  /// never hears of frames (tools, tests) looks at every write.
  virtual void NewFrame() {}

 protected:
  KeyValueStore() = default;
};

}  // namespace store
