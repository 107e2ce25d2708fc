#pragma once
// The SQLite implementation behind KeyValueStore (private to platform/store).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/store/checkpointer.h"
#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  /// Opens `file` as described by KeyValueStore::Open; never returns null.
  [[nodiscard]] static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file,
                                                                 const OpenOptions& options);
  /// A store without a file; `file` is only reported by File().
  [[nodiscard]] static std::unique_ptr<SqliteKeyValueStore> MemoryOnly(std::filesystem::path file);

  ~SqliteKeyValueStore() override;

  [[nodiscard]] int GetInt(std::string_view key, int def) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float def) const override;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view def) const override;
  [[nodiscard]] bool HasKey(std::string_view key) const override;
  [[nodiscard]] std::optional<ValueType> TypeOf(std::string_view key) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

  void Flush() override;
  [[nodiscard]] bool IsPersistent() const override;
  void NewFrame() override;
  [[nodiscard]] const std::filesystem::path& File() const override;
  [[nodiscard]] std::optional<int> GetIntOnDisk(std::string_view key) const override;

  // The index of each alternative is its ValueType.
  using Value = std::variant<int, float, std::string>;

  /// Hashes std::string and std::string_view alike, so lookups by view do not allocate.
  struct KeyHash {
    using is_transparent = void;
    [[nodiscard]] size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  /// Which file a path names (device and inode), to notice it being removed or replaced.
  struct FileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileId&) const = default;
  };

  /// An open database with the store's prepared statements; closes them on destruction.
  struct Connection {
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
  };

 private:
  SqliteKeyValueStore(std::filesystem::path file, std::unique_ptr<Connection> connection,
                      Cache cache, const OpenOptions& options);

  [[nodiscard]] const Value* Find(std::string_view key) const;
  void ReportMismatch(std::string_view key, const Value& stored, ValueType asked) const;
  template <class T>
  void Set(std::string_view key, T&& value);
  /// Writes the cached value of `key` (or its absence) to the file; false when the disk refused.
  [[nodiscard]] bool WriteRow(std::string_view key);
  void Save(std::string_view key);
  /// True (logged, the store then runs from memory) when the file was removed or replaced
  /// since it was opened, as when the player deletes the data folder while playing.
  [[nodiscard]] bool FileIsGone();
  void RetryUnsaved();

  std::filesystem::path file_;
  std::string vfsName_;
  std::unique_ptr<Connection> connection_;      // null when the store runs from memory only
  std::optional<FileId> fileId_;                // of the file connection_ opened
  bool framed_ = false;        // the frame loop announces its frames
  bool fileCheckDue_ = true;   // the next write looks whether the file is still there
  std::unique_ptr<Checkpointer> checkpointer_;  // closes before connection_, which closes last
  Cache cache_;
  KeySet unsaved_;  // keys whose latest write the disk refused
  int failedWrites_ = 0;
  std::string lastWriteError_;
  mutable KeySet mismatchReported_;
};

}  // namespace store
