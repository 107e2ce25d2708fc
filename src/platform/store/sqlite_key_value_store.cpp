#include "platform/store/sqlite_key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <ctime>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/log.h"

namespace store {
namespace {

namespace fs = std::filesystem;

// SQLite's own default for when to fold the WAL back into the file.
constexpr int kCheckpointPages = 1000;

// A store write runs on the frame loop: waiting longer than this for another process that holds
// the file would be a visible stall, and the write is kept in memory anyway.
constexpr int kBusyTimeoutMs = 250;

constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID";
constexpr std::string_view kUpsert =
    "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)";
constexpr std::string_view kErase = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT key, type, value FROM kv";

// A path as a log line shows it: the data folder comes from the command line or the
// environment, so it is outside text like any other.
std::string Shown(const fs::path& path) { return game_log::Untrusted(path.string(), 1024); }

const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Int:
      return "int";
    case ValueType::Float:
      return "float";
    case ValueType::Text:
      return "text";
  }
  return "?";
}

ValueType TypeOfValue(const SqliteKeyValueStore::Value& value) {
  return static_cast<ValueType>(value.index());
}

// An empty view may carry a null pointer, and SQLite binds a null pointer as NULL, not as "".
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text(stmt, index, text.data() != nullptr ? text.data() : "",
                           static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

enum class OpenOutcome {
  kOk,
  kDamaged,      // the file is not a sound store: move it aside and start afresh
  kUnwritable,   // the disk takes no writes (read-only, full): read the file without writing
  kUnavailable,  // the file cannot be used right now (locked, no access): leave it alone
};

OpenOutcome OutcomeOf(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return OpenOutcome::kDamaged;
    // A WAL store cannot even be read where its -shm file cannot be made: a read-only mount
    // says CANTOPEN or READONLY, a full disk FULL or IOERR_SHMSIZE.
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return OpenOutcome::kUnwritable;
    default:
      return OpenOutcome::kUnavailable;
  }
}

struct Opened {
  OpenOutcome outcome = OpenOutcome::kOk;
  std::string why;
  std::unique_ptr<SqliteKeyValueStore::Connection> connection;
  SqliteKeyValueStore::Cache cache;
};

Opened Fail(sqlite3* db, int code, std::string_view what) {
  Opened result;
  result.outcome = OutcomeOf(code);
  result.why =
      fmt::format("{}: {}", what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  return result;
}

Opened Damaged(std::string why) {
  Opened result;
  result.outcome = OpenOutcome::kDamaged;
  result.why = std::move(why);
  return result;
}

int Exec(sqlite3* db, std::string_view sql) {
  return sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

int Prepare(sqlite3* db, std::string_view sql, sqlite3_stmt** stmt) {
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                            stmt, nullptr);
}

// Runs a pragma that answers with one text row and returns that row ("" when none).
int PragmaText(sqlite3* db, std::string_view sql, std::string* answer) {
  sqlite3_stmt* stmt = nullptr;
  int rc = Prepare(db, sql, &stmt);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    *answer = ColumnText(stmt, 0);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    answer->clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Reads every row into the cache. Rows of a form we never write are skipped (and counted), not
// treated as damage: the rest of the player's progress is still good.
int LoadRows(sqlite3* db, SqliteKeyValueStore::Cache* cache, int* skipped) {
  sqlite3_stmt* stmt = nullptr;
  int rc = Prepare(db, kSelectAll, &stmt);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = ColumnText(stmt, 0);
    const int columnType = sqlite3_column_type(stmt, 2);
    const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
    if (type == static_cast<sqlite3_int64>(ValueType::Int) && columnType == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        cache->insert_or_assign(std::move(key), static_cast<int>(value));
        continue;
      }
    } else if (type == static_cast<sqlite3_int64>(ValueType::Float)) {
      // SQLite stores a NaN as NULL, so a NULL float row is the NaN we wrote.
      if (columnType == SQLITE_NULL) {
        cache->insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
        continue;
      }
      if (columnType == SQLITE_FLOAT || columnType == SQLITE_INTEGER) {
        cache->insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
        continue;
      }
    } else if (type == static_cast<sqlite3_int64>(ValueType::Text) &&
               (columnType == SQLITE_TEXT || columnType == SQLITE_NULL)) {
      cache->insert_or_assign(std::move(key), ColumnText(stmt, 2));
      continue;
    }
    ++*skipped;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Answers whether the file holds our table. Only reads: a file of another program must reach
// its aside name exactly as it was found, so this runs before anything could change it. A
// table kv of another shape is not ours (the statements do not prepare), nor is a file that
// holds tables but no kv.
Opened CheckSchema(sqlite3* db, bool* hasTable) {
  std::string answer;
  int rc = PragmaText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'",
                      &answer);
  if (rc != SQLITE_OK) return Fail(db, rc, "schema");
  *hasTable = answer != "0";
  if (!*hasTable) {
    // Any table, view, index or trigger: an empty file is a new store, anything else is not.
    rc = PragmaText(db, "SELECT type || ' ' || name FROM sqlite_master LIMIT 1", &answer);
    if (rc != SQLITE_OK) return Fail(db, rc, "schema");
    if (!answer.empty()) {
      return Damaged(fmt::format("not a store: it holds the {} and no table kv",
                                 game_log::Untrusted(answer, 64)));
    }
    return {};
  }
  for (const std::string_view sql : {kUpsert, kErase, kSelectAll}) {
    sqlite3_stmt* stmt = nullptr;
    rc = Prepare(db, sql, &stmt);
    sqlite3_finalize(stmt);
    if ((rc & 0xff) == SQLITE_ERROR) {
      return Damaged(fmt::format("not a store: {}", sqlite3_errmsg(db)));
    }
    if (rc != SQLITE_OK) return Fail(db, rc, "schema");
  }
  return {};
}

// The checks every open runs before it reads a value; none of them writes.
Opened CheckFile(sqlite3* db, bool* hasTable) {
  // A file of garbage opens fine; the first read of the schema is what notices it.
  std::string answer;
  const int rc = PragmaText(db, "PRAGMA quick_check", &answer);
  if (rc != SQLITE_OK) return Fail(db, rc, "quick_check");
  if (answer != "ok") return Damaged(fmt::format("quick_check: {}", answer));
  return CheckSchema(db, hasTable);
}

Opened LoadInto(Opened result, sqlite3* db, const fs::path& file) {
  int skipped = 0;
  const int rc = LoadRows(db, &result.cache, &skipped);
  if (rc != SQLITE_OK) return Fail(db, rc, "read");
  if (skipped > 0) {
    game_log::Errorf("store: skipped {} rows of {} that are not int, float or text values", skipped,
                     Shown(file));
  }
  return result;
}

Opened OpenDatabase(const fs::path& file, const OpenOptions& options) {
  auto connection = std::make_unique<SqliteKeyValueStore::Connection>();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &connection->db, flags,
                           options.vfsName.empty() ? nullptr : options.vfsName.c_str());
  sqlite3* db = connection->db;
  if (rc != SQLITE_OK) return Fail(db, rc, "open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Closing folds the WAL into the file; a damaged file must reach its aside name untouched, so
  // that is switched back on only once the file has proved sound.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool hasTable = false;
  Opened checked = CheckFile(db, &hasTable);
  if (checked.outcome != OpenOutcome::kOk) return checked;

  // From here on the file is ours (or empty), and may change.
  std::string answer;
  rc = PragmaText(db, "PRAGMA journal_mode=WAL", &answer);
  if (rc != SQLITE_OK) return Fail(db, rc, "journal_mode");
  if (answer != "wal") {
    game_log::Warnf("store: {} runs in journal mode '{}' instead of WAL", Shown(file), answer);
  }
  // In WAL mode NORMAL keeps every commit safe from a crash of the game; only power loss can
  // take the latest commits, which is what Flush() is for.
  rc = Exec(db, "PRAGMA synchronous=NORMAL");
  if (rc != SQLITE_OK) return Fail(db, rc, "synchronous");
  if (!hasTable) {
    rc = Exec(db, kCreateTable);
    if (rc != SQLITE_OK) return Fail(db, rc, "create table");
  }
  rc = Prepare(db, kUpsert, &connection->upsert);
  if (rc == SQLITE_OK) rc = Prepare(db, kErase, &connection->erase);
  if (rc != SQLITE_OK) return Fail(db, rc, "prepare");

  Opened result = LoadInto(Opened{}, db, file);
  if (result.outcome != OpenOutcome::kOk) return result;
  if (sqlite3_db_readonly(db, "main") == 1) {
    game_log::Errorf("store: {} is read-only; changes of this run stay in memory", Shown(file));
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.connection = std::move(connection);
  return result;
}

// The path as a SQLite URI, every byte outside the plain set percent-encoded so that a '?',
// '#' or '%' in a folder name stays part of the path.
std::string FileUri(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  const std::string path = (error ? file : absolute).string();
  std::string uri = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '/' || c == '.' || c == '_' ||
                       c == '-' || c == '~';
    if (plain) {
      uri.push_back(c);
    } else {
      fmt::format_to(std::back_inserter(uri), "%{:02X}", byte);
    }
  }
  return uri;
}

// What stands at `path` when it is there but is not a plain file (a named pipe, a folder, a
// device): opening one to read can wait for good (a pipe without a writer) or never be a store.
// Empty when the path holds a regular file or nothing.
std::string NotAFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a plain file";
}

// Reads the store where the disk takes no writes. A WAL store opened the usual way needs its
// -shm file made or grown, which a read-only mount or a full disk refuses before anything is
// read; `immutable` reads the main file as it is, with no lock, -shm or WAL, and writes
// nothing. Changes that a killed run left in the -wal are not seen (they stay on disk).
Opened ReadWithoutWriting(const fs::path& file, const OpenOptions& options) {
  // A read-only open of a named pipe waits for a writer that never comes.
  if (const std::string what = NotAFile(file); !what.empty()) {
    Opened refused;
    refused.outcome = OpenOutcome::kUnavailable;
    refused.why = "it is " + what + ", not a file; not opened";
    return refused;
  }
  SqliteKeyValueStore::Connection connection;
  const std::string uri = FileUri(file) + "?immutable=1";
  int rc = sqlite3_open_v2(uri.c_str(), &connection.db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                           options.vfsName.empty() ? nullptr : options.vfsName.c_str());
  sqlite3* db = connection.db;
  if (rc != SQLITE_OK) return Fail(db, rc, "open to read");
  sqlite3_extended_result_codes(db, 1);
  bool hasTable = false;
  Opened checked = CheckFile(db, &hasTable);
  if (checked.outcome != OpenOutcome::kOk || !hasTable) return checked;
  return LoadInto(std::move(checked), db, file);
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  const size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return std::string(text.data(), length);
}

// Renames the file and its journal companions aside; they are kept so a damaged store can be
// looked at later. Returns the new name of the main file, or empty when it could not be moved.
fs::path MoveAside(const fs::path& file) {
  const std::string stem = file.string() + ".corrupt-" + Timestamp();
  fs::path aside = stem;
  std::error_code error;
  for (int n = 2; fs::exists(aside, error) && n < 1000; ++n) aside = stem + "-" + std::to_string(n);
  fs::rename(file, aside, error);
  if (error) {
    game_log::Errorf("store: could not move {} aside: {}", Shown(file), error.message());
    return {};
  }
  // A stale WAL beside a fresh database would be replayed into it: it goes with its database.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path companion = file.string() + suffix;
    if (!fs::exists(companion, error)) continue;
    fs::rename(companion, aside.string() + suffix, error);
    if (error) {
      fs::remove(companion, error);
      game_log::Warnf("store: removed {} of the damaged store", Shown(companion));
    }
  }
  return aside;
}

int RequestCheckpoint(void* checkpointer, sqlite3*, const char*, int walPages) {
  static_cast<Checkpointer*>(checkpointer)->LogGrewTo(walPages, kCheckpointPages);
  return SQLITE_OK;
}

void FsyncPath(const fs::path& path, bool directory) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
  if (fd < 0) return;
  if (::fsync(fd) != 0) game_log::Warnf("store: fsync of {} failed", Shown(path));
  ::close(fd);
}

std::optional<SqliteKeyValueStore::FileId> FileIdOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return SqliteKeyValueStore::FileId{static_cast<uint64_t>(st.st_dev),
                                     static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

SqliteKeyValueStore::Connection::~Connection() {
  sqlite3_finalize(upsert);
  sqlite3_finalize(erase);
  // The last connection to close checkpoints the WAL into the database and removes it.
  if (db != nullptr) sqlite3_close_v2(db);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file,
                                                               const OpenOptions& options) {
  if (file.empty()) {
    game_log::Error("store: no file given; changes of this run stay in memory");
    return MemoryOnly(file);
  }
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) {
    game_log::Errorf(
        "store: cannot create the folder of {} ({}); changes of this run stay in memory",
        Shown(file), error.message());
    return MemoryOnly(file);
  }

  // Something other than a file where the store should be is set aside unopened, as a damaged
  // store is; where it cannot be moved (a read-only disk) the run goes on in memory.
  if (const std::string what = NotAFile(file); !what.empty()) {
    const fs::path aside = MoveAside(file);
    if (aside.empty()) {
      game_log::Errorf("store: {} is {}, not a file, and cannot be moved aside; changes of this run "
                       "stay in memory",
                       Shown(file), what);
      return MemoryOnly(file);
    }
    game_log::Errorf("store: {} is {}, not a file; moved it to {} and started a fresh store", Shown(file), what,
                     Shown(aside));
  }

  Opened opened = OpenDatabase(file, options);
  if (opened.outcome == OpenOutcome::kDamaged) {
    opened.connection.reset();
    const fs::path aside = MoveAside(file);
    if (aside.empty()) {
      game_log::Errorf("store: {} is damaged ({}); changes of this run stay in memory", Shown(file),
                       game_log::Untrusted(opened.why, 512));
      return MemoryOnly(file);
    }
    game_log::Errorf("store: {} is damaged ({}); moved it to {} and started a fresh store",
                     Shown(file), game_log::Untrusted(opened.why, 512), Shown(aside));
    opened = OpenDatabase(file, options);
  }
  if (opened.outcome == OpenOutcome::kUnwritable) {
    opened.connection.reset();
    Opened read = ReadWithoutWriting(file, options);
    if (read.outcome == OpenOutcome::kOk) {
      game_log::Errorf(
          "store: cannot write {} ({}); playing with the progress read from it, changes of this "
          "run stay in memory",
          Shown(file), game_log::Untrusted(opened.why, 512));
      std::error_code noWal;
      const fs::path wal = file.string() + "-wal";
      const auto walBytes = fs::file_size(wal, noWal);
      if (!noWal && walBytes > 0) {
        game_log::Warnf(
            "store: {} holds changes of a run that did not close the store; they stay there "
            "for a run that can write",
            Shown(wal));
      }
      // Nothing is kept open: a store read this way must not hold the file for the run.
      return std::unique_ptr<SqliteKeyValueStore>(
          new SqliteKeyValueStore(file, nullptr, std::move(read.cache), options));
    }
    // A file that fails here is not moved aside: what was read without the WAL and without a
    // lock proves nothing about the file, and the disk would refuse the move anyway.
    opened.why += "; reading it without writing failed too (" + read.why + ")";
  }
  if (opened.outcome != OpenOutcome::kOk) {
    game_log::Errorf("store: cannot use {} ({}); changes of this run stay in memory", Shown(file),
                     game_log::Untrusted(opened.why, 512));
    return MemoryOnly(file);
  }
  return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(
      file, std::move(opened.connection), std::move(opened.cache), options));
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::MemoryOnly(fs::path file) {
  return std::unique_ptr<SqliteKeyValueStore>(
      new SqliteKeyValueStore(std::move(file), nullptr, {}, OpenOptions{}));
}

SqliteKeyValueStore::SqliteKeyValueStore(fs::path file, std::unique_ptr<Connection> connection,
                                         Cache cache, const OpenOptions& options)
    : file_(std::move(file)),
      vfsName_(options.vfsName),
      connection_(std::move(connection)),
      cache_(std::move(cache)) {
  if (connection_ == nullptr) return;
  fileId_ = FileIdOf(file_);
  checkpointer_ = Checkpointer::Start(file_, options.vfsName);
  // The hook replaces SQLite's automatic checkpoint, which would run on this thread.
  if (checkpointer_ != nullptr) {
    sqlite3_wal_hook(connection_->db, RequestCheckpoint, checkpointer_.get());
  } else {
    sqlite3_wal_autocheckpoint(connection_->db, kCheckpointPages);
  }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (connection_ != nullptr) sqlite3_wal_hook(connection_->db, nullptr, nullptr);
  checkpointer_.reset();
  if (!unsaved_.empty()) {
    game_log::Errorf("store: {} changes never reached {}", unsaved_.size(), Shown(file_));
  }
}

const SqliteKeyValueStore::Value* SqliteKeyValueStore::Find(std::string_view key) const {
  const auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

void SqliteKeyValueStore::ReportMismatch(std::string_view key, const Value& stored,
                                         ValueType asked) const {
  if (mismatchReported_.find(key) != mismatchReported_.end()) return;
  mismatchReported_.emplace(key);
  game_log::Errorf("store: key '{}' holds {}, read as {}; using the default",
                   game_log::Untrusted(key), TypeName(TypeOfValue(stored)), TypeName(asked));
}

int SqliteKeyValueStore::GetInt(std::string_view key, int def) const {
  const Value* value = Find(key);
  if (value == nullptr) return def;
  if (const int* stored = std::get_if<int>(value)) return *stored;
  ReportMismatch(key, *value, ValueType::Int);
  return def;
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float def) const {
  const Value* value = Find(key);
  if (value == nullptr) return def;
  if (const float* stored = std::get_if<float>(value)) return *stored;
  ReportMismatch(key, *value, ValueType::Float);
  return def;
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view def) const {
  const Value* value = Find(key);
  if (value == nullptr) return std::string(def);
  if (const std::string* stored = std::get_if<std::string>(value)) return *stored;
  ReportMismatch(key, *value, ValueType::Text);
  return std::string(def);
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<ValueType> SqliteKeyValueStore::TypeOf(std::string_view key) const {
  const Value* value = Find(key);
  if (value == nullptr) return std::nullopt;
  return TypeOfValue(*value);
}

template <class T>
void SqliteKeyValueStore::Set(std::string_view key, T&& value) {
  // Assigning into an existing entry keeps the frequent rewrite of a known key free of
  // allocations.
  const auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second = std::forward<T>(value);
  } else {
    cache_.emplace(std::string(key), std::forward<T>(value));
  }
  if (!mismatchReported_.empty()) {
    if (const auto seen = mismatchReported_.find(key); seen != mismatchReported_.end()) {
      mismatchReported_.erase(seen);
    }
  }
  Save(key);
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  const auto it = cache_.find(key);
  if (it != cache_.end()) {
    if (auto* text = std::get_if<std::string>(&it->second)) {
      text->assign(value);  // reuses the buffer of the old text
      Save(key);
      return;
    }
  }
  Set(key, std::string(value));
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return;
  cache_.erase(it);
  Save(key);
}

bool SqliteKeyValueStore::WriteRow(std::string_view key) {
  const Value* value = Find(key);
  sqlite3_stmt* stmt = value != nullptr ? connection_->upsert : connection_->erase;
  BindText(stmt, 1, key);
  if (value != nullptr) {
    sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
    if (const int* i = std::get_if<int>(value)) {
      sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(value)) {
      sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
      BindText(stmt, 3, std::get<std::string>(*value));
    }
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) return true;
  lastWriteError_ = sqlite3_errmsg(connection_->db);
  return false;
}

bool SqliteKeyValueStore::FileIsGone() {
  const std::optional<FileId> now = FileIdOf(file_);
  if (now && now == fileId_) return false;
  // SQLite would go on writing into the removed file without a word, and the progress would
  // vanish with the last handle: say so, and keep the rest of the run in memory instead.
  game_log::Errorf(
      "store: {} was {} while the game ran (its folder deleted?); changes of this run stay in "
      "memory",
      Shown(file_), now ? "replaced by another file" : "removed");
  sqlite3_wal_hook(connection_->db, nullptr, nullptr);
  // The last connection to close folds the log into the file and deletes the log by its name;
  // here that name may by now be the log of whatever took the file's place.
  sqlite3_db_config(connection_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  checkpointer_.reset();
  connection_.reset();
  unsaved_.clear();
  return true;
}

void SqliteKeyValueStore::NewFrame() {
  framed_ = true;
  fileCheckDue_ = true;
}

void SqliteKeyValueStore::Save(std::string_view key) {
  if (connection_ == nullptr) return;
  if (fileCheckDue_) {
    if (FileIsGone()) return;
    fileCheckDue_ = !framed_;
  }
  if (!WriteRow(key)) {
    ++failedWrites_;
    const bool firstOfBurst = unsaved_.empty();
    if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
    // One line per run of failures: a full disk would otherwise log every write of every frame.
    if (firstOfBurst) {
      game_log::Errorf(
          "store: could not save '{}' to {} ({}); keeping changes in memory and retrying",
          game_log::Untrusted(key), Shown(file_), game_log::Untrusted(lastWriteError_));
    }
    return;
  }
  if (unsaved_.empty()) return;
  if (const auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
  RetryUnsaved();
}

void SqliteKeyValueStore::RetryUnsaved() {
  if (connection_ == nullptr || unsaved_.empty()) return;
  std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
  for (const std::string& key : keys) {
    if (!WriteRow(key)) return;  // still failing: this burst was already reported
    unsaved_.erase(key);
  }
  game_log::Infof("store: writes to {} work again; saved the changes of {} failed writes",
                  Shown(file_), failedWrites_);
  failedWrites_ = 0;
}

void SqliteKeyValueStore::Flush() {
  if (connection_ == nullptr) return;
  RetryUnsaved();
  int walFrames = 0;
  int checkpointed = 0;
  const int rc = sqlite3_wal_checkpoint_v2(connection_->db, nullptr, SQLITE_CHECKPOINT_FULL,
                                           &walFrames, &checkpointed);
  if (rc != SQLITE_OK) {
    game_log::Warnf("store: checkpoint of {} failed: {}", Shown(file_),
                    sqlite3_errmsg(connection_->db));
  }
  // The checkpoint syncs the files it wrote; the folder entry of a newly made file needs its own.
  FsyncPath(file_, false);
  if (file_.has_parent_path()) FsyncPath(file_.parent_path(), true);
}

bool SqliteKeyValueStore::IsPersistent() const {
  return connection_ != nullptr && unsaved_.empty();
}

const fs::path& SqliteKeyValueStore::File() const { return file_; }

std::optional<int> SqliteKeyValueStore::GetIntOnDisk(std::string_view key) const {
  if (file_.empty()) return std::nullopt;
  Cache disk;
  if (connection_ != nullptr && FileIdOf(file_) == fileId_) {
    // The connection sees every commit, those still in the WAL too.
    int skipped = 0;
    if (LoadRows(connection_->db, &disk, &skipped) != SQLITE_OK) return std::nullopt;
  } else {
    // Memory only, or the file was replaced: whatever stands at the path now.
    Opened read = ReadWithoutWriting(file_, OpenOptions{vfsName_});
    if (read.outcome != OpenOutcome::kOk) return std::nullopt;
    disk = std::move(read.cache);
  }
  const auto it = disk.find(key);
  if (it == disk.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

}  // namespace store
