/*
 * Checks a key-value store kept in a SQLite file: typed reads and writes, reopening, and what the
 * store does when its file or disk lets it down. Most tests share a fixture that gives a fresh
 * temporary folder, a store path inside it and a capture of the log, and judge the store by what
 * it returns, what it logs and what is left on disk. Stores are closed by leaving a scope or by
 * reset() before their files are read or opened again, except where a test is about a store that
 * is still open. Failures come from damaged bytes, foreign databases, a lock held by a second
 * connection, real mounts, a killed child process, or a shim VFS that must be disarmed after use.
 */
#include "platform/store/key_value_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <future>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/failing_vfs.h"
#include "platform/store/scratch_mount.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using store::KeyValueStore;
using store::ValueType;

// A missing or unreadable file gives an empty string, not an error, so a caller comparing two
// reads must first make sure one of them is not empty.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The parent folder must exist already: the stream would fail
// without a word otherwise.
void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Finds what the store moved out of the way, by the ".corrupt-" in its name. SQLite's -wal and
// -shm companions are passed over, so one database set aside counts as one even if its companions
// moved with it. The folder must exist, or the iterator throws.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class StoreTest : public ::testing::Test {
 protected:
  // Must stay above `file`, whose initializer uses it: members are built in the order they are
  // declared.
  test_support::TempDir dir;
  fs::path file = dir / "save" / "progress.db";  // the folder does not exist yet on purpose
  game_log::LogCapture log;
};

TEST_F(StoreTest, AbsentKeysGiveTheDefaultsQuietly) {
  // A plain array, because a vector cannot be filled from an initializer list of unique_ptrs,
  // which cannot be copied. Index 0 is the memory store and 1 the one on disk; the checks after
  // the loop rely on that order.
  const std::unique_ptr<KeyValueStore> stores[] = {KeyValueStore::InMemory(),
                                                   KeyValueStore::Open(file)};
  for (const auto& kv : stores) {
    EXPECT_EQ(kv->GetInt("coins"), 0);
    EXPECT_EQ(kv->GetInt("coins", 7), 7);
    EXPECT_EQ(kv->GetFloat("volume"), 0.0f);
    EXPECT_EQ(kv->GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(kv->GetString("name"), "");
    EXPECT_EQ(kv->GetString("name", "Mia"), "Mia");
    EXPECT_FALSE(kv->HasKey("coins"));
    EXPECT_EQ(kv->TypeOf("coins"), std::nullopt);
    kv->DeleteKey("coins");  // deleting what is not there is harmless
  }
  EXPECT_TRUE(stores[1]->IsPersistent());
  EXPECT_FALSE(stores[0]->IsPersistent());
  EXPECT_TRUE(fs::exists(file));
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST_F(StoreTest, ReadOfAnotherTypeGivesTheDefaultAndLogsOncePerKey) {
  auto kv = KeyValueStore::Open(file);
  kv->SetInt("coins", 5);
  EXPECT_EQ(kv->GetString("coins", "none"), "none");
  EXPECT_EQ(kv->GetFloat("coins", 1.5f), 1.5f);
  EXPECT_EQ(kv->GetInt("coins"), 5);
  // Two reads of the wrong type came before this, one as text and one as float, yet one line is
  // expected for the key.
  EXPECT_EQ(log.Count("'coins'"), 1);  // a read in the frame loop must not flood the log

  kv->SetString("coins", "five");  // a key takes the type of its latest write
  EXPECT_EQ(kv->TypeOf("coins"), ValueType::Text);
  EXPECT_EQ(kv->GetInt("coins", -1), -1);
  // The count goes from 1 to 2: once a write has changed the key's type, a wrong read of it is
  // reported again.
  EXPECT_EQ(log.Count("'coins'"), 2);
  EXPECT_TRUE(log.Contains("holds text, read as int"));
}

using Stored = std::variant<int, float, std::string>;

// One key with a value whose variant alternative also fixes the type it must be stored as.
struct Case {
  std::string key;
  Stored value;
};

// get_if gives null for the alternatives the variant does not hold, so exactly one of the three
// setters runs.
void Write(KeyValueStore& kv, const Case& c) {
  if (const int* i = std::get_if<int>(&c.value)) kv.SetInt(c.key, *i);
  if (const float* f = std::get_if<float>(&c.value)) kv.SetFloat(c.key, *f);
  if (const auto* s = std::get_if<std::string>(&c.value)) kv.SetString(c.key, *s);
}

void ExpectStored(const KeyValueStore& kv, const Case& c) {
  SCOPED_TRACE(c.key);
  // Leaves this helper only, not the test that called it, so one lost key does not hide the
  // results of the cases after it.
  ASSERT_TRUE(kv.HasKey(c.key));
  // Needs the alternatives of Stored in the same order as the numbers of ValueType: a string has
  // index 2, so it is compared with the enumerator of value 2. Reordering either one breaks this.
  EXPECT_EQ(kv.TypeOf(c.key), static_cast<ValueType>(c.value.index()));
  if (const int* i = std::get_if<int>(&c.value)) {
    // The fallback is a number no case uses, so a lost value cannot pass for a stored one. With
    // the usual default of 0, losing the "zero" case would go unseen.
    EXPECT_EQ(kv.GetInt(c.key, 12345), *i);
  }
  if (const float* f = std::get_if<float>(&c.value)) {
    const float got = kv.GetFloat(c.key, 12345.0f);
    // NaN is not equal to itself, so EXPECT_EQ would fail even on a correct round trip.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, *f);
    }
  }
  if (const auto* s = std::get_if<std::string>(&c.value)) {
    EXPECT_EQ(kv.GetString(c.key, "?"), *s);
  }
}

TEST_F(StoreTest, ReopenKeepsEveryCommittedWrite) {
  // Values at the edges of each type, plus awkward keys: an empty one and one with a four-byte
  // UTF-8 character. The text with a zero byte is built with its length, 3, since a plain literal
  // would stop at "a".
  const std::vector<Case> cases = {
      {"coins", 1250},
      {"debt", -3},
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"zero", 0},
      {"volume", 0.75f},
      {"negative.float", -1234.5f},
      {"tiny.float", std::numeric_limits<float>::denorm_min()},
      {"huge.float", std::numeric_limits<float>::max()},
      {"infinite.float", std::numeric_limits<float>::infinity()},
      {"nan.float", std::numeric_limits<float>::quiet_NaN()},
      {"name", std::string("Mia")},
      {"empty.text", std::string()},
      {"unicode.text",
       std::string("Prinzessin \xC3\x9F \xF0\x9F\x91\x91 \xE3\x81\x8B\xE3\x81\xBF")},
      {"nul.inside", std::string("a\0b", 3)},
      {"", std::string("the empty key")},
      {"long.text", std::string(100000, 'x')},
      {"\xF0\x9F\x8E\x80 bow", 3},
  };
  {
    // The inner scope closes this store, so the checks below read what reached the disk and not
    // what this object remembers.
    auto kv = KeyValueStore::Open(file);
    for (const Case& c : cases) Write(*kv, c);
    kv->SetInt("retyped", 1);
    kv->SetString("retyped", "now text");
    kv->SetInt("deleted", 9);
    // Deletes a key written a moment before: the reopened store must not bring the 9 back.
    kv->DeleteKey("deleted");
    kv->SetInt("coins", 1);  // an overwrite, then the final value
    kv->SetInt("coins", 1250);
  }
  auto kv = KeyValueStore::Open(file);
  for (const Case& c : cases) ExpectStored(*kv, c);
  ExpectStored(*kv, {"retyped", std::string("now text")});
  EXPECT_FALSE(kv->HasKey("deleted"));
  EXPECT_TRUE(kv->IsPersistent());
  EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST_F(StoreTest, FlushPutsEveryWriteIntoTheMainFile) {
  // Stays open to the end of the test, so it is Flush and not the closing of the store that must
  // have moved the writes.
  auto kv = KeyValueStore::Open(file);
  for (int i = 0; i < 50; ++i) kv->SetInt("k" + std::to_string(i), i);
  kv->Flush();
  // Without the checkpoint the writes would still sit in the -wal file only.
  const fs::path copy = dir / "copy.db";
  // Copies the main file alone, without its -wal. Whatever was not checkpointed is therefore
  // absent from the copy, and k49, the last write, would read as -1.
  fs::copy_file(file, copy);
  auto copied = KeyValueStore::Open(copy);
  EXPECT_EQ(copied->GetInt("k49", -1), 49);
  EXPECT_EQ(copied->GetInt("k0", -1), 0);
}

// A real store file with enough rows to span many pages.
std::string MakeStoreBytes(const fs::path& file) {
  {
    // 300 rows of 200 characters come to 60,000 bytes of text. The store is closed before the
    // bytes are read, because rows still in a -wal file would be missing from them.
    auto kv = KeyValueStore::Open(file);
    for (int i = 0; i < 300; ++i) kv->SetString("row" + std::to_string(i), std::string(200, 'a'));
  }
  std::string bytes = ReadBytes(file);
  fs::remove(file);
  return bytes;
}

// `make` returns the bytes to plant as the store file and may use `scratch` to build them. `name`
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct DamageCase {
  const char* name;
  std::string (*make)(const fs::path& scratch);
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of a byte dump
// of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideKeptAndAFreshStoreStarts) {
  fs::create_directories(file.parent_path());
  // The scratch file sits outside the "save" folder, so nothing left by building it can be counted
  // among the files set aside.
  const std::string damaged = GetParam().make(dir / "scratch.db");
  WriteBytes(file, damaged);
  {
    auto kv = KeyValueStore::Open(file);
    EXPECT_TRUE(log.Contains("is damaged")) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(kv->IsPersistent());
    // The cases built by MakeStoreBytes do hold row1, so finding it here would mean the damaged
    // file was still in use.
    EXPECT_FALSE(kv->HasKey("row1"));
    kv->SetInt("coins", 3);
  }
  const std::vector<fs::path> aside = AsideFiles(file.parent_path());
  ASSERT_EQ(aside.size(), 1u);
  // Kept exactly as it was, for a look later (compared whole: a byte dump of a page says little).
  EXPECT_TRUE(ReadBytes(aside[0]) == damaged) << "the file set aside is not the file found";

  // The first opening logged the damage; without clearing, the last check would find that old
  // line.
  log.Clear();
  auto reopened = KeyValueStore::Open(file);
  EXPECT_EQ(reopened->GetInt("coins"), 3);
  EXPECT_FALSE(log.Contains("is damaged"));
}

// The same bytes on each run. The factor 37 is odd, so the low byte takes all 256 values before it
// repeats, 32 times over the 8192 bytes: 11, 48, 85 and so on.
std::string GarbageBytes(const fs::path&) {
  std::string bytes;
  for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
  return bytes;
}

// The file header survives the cut and still looks right; the damage is that the second half of
// the pages is gone.
std::string StoreCutInHalf(const fs::path& scratch) {
  const std::string bytes = MakeStoreBytes(scratch);
  return bytes.substr(0, bytes.size() / 2);
}

std::string StoreWithHeaderOverwritten(const fs::path& scratch) {
  std::string bytes = MakeStoreBytes(scratch);
  // The first 16 bytes of a SQLite file are its format marker. The text put there is 16 characters
  // too, so the rest of the file keeps its place and only the marker is wrong.
  bytes.replace(0, 16, "not a store.....");
  return bytes;
}

// A sound SQLite file of another program, in the rollback-journal mode SQLite starts in: it
// must reach its aside name without being switched to WAL or given a table of ours.
std::string OtherProgramsDatabase(const fs::path& scratch, const char* schema) {
  sqlite3* db = nullptr;
  // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
  EXPECT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Closed before the file is read, so the bytes are those of a finished database that no
  // connection holds.
  sqlite3_close(db);
  std::string bytes = ReadBytes(scratch);
  fs::remove(scratch);
  return bytes;
}

// The table has the expected name but other columns, so looking for a table called kv is not
// enough to know a store.
std::string KvTableOfAnotherShape(const fs::path& scratch) {
  return OtherProgramsDatabase(scratch,
                               "CREATE TABLE kv(name TEXT, score REAL);"
                               "INSERT INTO kv VALUES('Mia', 12.5), ('Lea', 3);");
}

// A valid file with no kv at all. SQLite opens it without complaint, so it can be told from a
// store only by its schema.
std::string TablesOfAnotherProgram(const fs::path& scratch) {
  return OtherProgramsDatabase(scratch,
                               "CREATE TABLE photos(id INTEGER PRIMARY KEY, path TEXT);"
                               "INSERT INTO photos(path) VALUES('a.png'), ('b.png');");
}

// No table at all, only a view that reads like ours.
std::string ViewNamedKv(const fs::path& scratch) {
  // Selecting from the view works, but SQLite refuses to insert into one, so a check that only
  // tries a read would take it for a store.
  return OtherProgramsDatabase(scratch,
                               "CREATE VIEW kv AS SELECT 'coins' AS key, 0 AS type, 9 AS value;");
}

// The last argument names each run after its case, as in
// Files/DamagedStoreTest.IsMovedAsideKeptAndAFreshStoreStarts/Garbage.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(DamageCase{"Garbage", GarbageBytes},
                      DamageCase{"TruncatedToHalf", StoreCutInHalf},
                      DamageCase{"HeaderOverwritten", StoreWithHeaderOverwritten},
                      DamageCase{"KvTableOfAnotherShape", KvTableOfAnotherShape},
                      DamageCase{"TablesOfAnotherProgram", TablesOfAnotherProgram},
                      DamageCase{"ViewNamedKv", ViewNamedKv}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StoreTest, FileLockedByAnotherProgramIsLeftAloneAndTheRunGoesOnInMemory) {
  { KeyValueStore::Open(file)->SetInt("coins", 8); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read. Exclusive locking mode,
  // set before the first access, shuts readers out as well.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  {
    auto kv = KeyValueStore::Open(file);
    EXPECT_FALSE(kv->IsPersistent());
    EXPECT_TRUE(log.Contains("cannot use"));
    // Goes to memory only: the last line of the test still finds the 8 that was on disk.
    kv->SetInt("coins", 9);
    EXPECT_EQ(kv->GetInt("coins"), 9);
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // Needed before the file is opened again, because in exclusive locking mode a connection keeps
  // its file lock after COMMIT until it closes.
  sqlite3_close(other);
  // A locked file is not a damaged one, so it must keep its name.
  EXPECT_TRUE(AsideFiles(file.parent_path()).empty());
  EXPECT_EQ(KeyValueStore::Open(file)->GetInt("coins"), 8);
}

TEST_F(StoreTest, FolderThatCannotBeMadeFallsBackToMemory) {
  // A plain file in the folder's place stops the folder from being made even for root, whom
  // permission bits would not stop.
  WriteBytes(dir / "blocker", "a file where the folder should be");
  auto kv = KeyValueStore::Open(dir / "blocker" / "progress.db");
  EXPECT_FALSE(kv->IsPersistent());
  EXPECT_TRUE(log.Contains("cannot create the folder"));
  kv->SetString("name", "Mia");
  EXPECT_EQ(kv->GetString("name"), "Mia");
  // There is no file to flush to here; the call must simply do no harm.
  kv->Flush();
}

// The player deletes the data folder, or puts another file in the store's place, mid-run.
struct VanishCase {
  const char* name;
  /// Makes it happen; what took the file's place, still open, when something did.
  std::unique_ptr<KeyValueStore> (*happen)(const fs::path& file);
};

void PrintTo(const VanishCase& c, std::ostream* out) { *out << c.name; }

// Runs the test below once for each way the file can go while the store has it open.
class VanishedFileTest : public StoreTest, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(VanishedFileTest, IsLoggedAndTheRunGoesOnFromMemoryWithoutWritingElsewhere) {
  auto kv = KeyValueStore::Open(file);
  kv->SetInt("TotalCoins", 20);
  const std::unique_ptr<KeyValueStore> other = GetParam().happen(file);
  // Noted before the store writes again: false for FolderDeleted, true for FileReplaced. The check
  // after closing compares against it to catch a store that makes the folder anew.
  const bool folderThere = fs::exists(file.parent_path());
  // NewFrame is not called in this test, so the very next write has to notice the loss.
  kv->SetInt("TotalCoins", 40);
  kv->SetString("name", "Mia");
  EXPECT_EQ(kv->GetInt("TotalCoins"), 40);
  EXPECT_EQ(kv->GetString("name"), "Mia");
  EXPECT_FALSE(kv->IsPersistent());
  // Counts every captured line, not just those about the file, so the second write must add
  // nothing.
  EXPECT_EQ(log.Texts().size(), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.Contains("while the game ran")) << ::testing::PrintToString(log.Texts());
  kv->Flush();
  // Closes the old store while the replacement is still open, which is when a careless close would
  // delete the replacement's -wal.
  kv.reset();
  // Nothing was written into whatever is there now, nor taken from it (closing must not
  // delete the log of changes of the file in its place): a removed folder stays removed.
  EXPECT_EQ(fs::exists(file.parent_path()), folderThere);
  if (other) {
    auto reader = KeyValueStore::Open(file);
    // This value sat in the replacement's -wal when the old store closed, so reading 1 shows that
    // the log survived.
    EXPECT_EQ(reader->GetInt("other"), 1);
    EXPECT_FALSE(reader->HasKey("name"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VanishedFileTest,
    ::testing::Values(VanishCase{"FolderDeleted",
                                 [](const fs::path& f) -> std::unique_ptr<KeyValueStore> {
                                   fs::remove_all(f.parent_path());
                                   // The lambda spells out its return type because a bare nullptr
                                   // would be deduced as std::nullptr_t, and the lambda would not
                                   // convert to the type of `happen`.
                                   return nullptr;
                                 }},
                      VanishCase{"FileReplaced",
                                 [](const fs::path& f) {
                                   // The empty suffix is the main file. All three must go, or the
                                   // new store would meet the old one's log; removing one that is
                                   // absent is no error.
                                   for (const char* part : {"", "-wal", "-shm"})
                                     fs::remove(f.string() + part);
                                   // Returned open on purpose: closing it would move its write out
                                   // of the -wal and leave nothing there to lose.
                                   auto replacement = KeyValueStore::Open(f);
                                   replacement->SetInt("other", 1);  // in its log of changes only
                                   return replacement;
                                 }}),
    [](const auto& param) { return std::string(param.param.name); });

// In the frame loop the file is looked for once a frame, at its first write: a folder deleted
// mid-frame is noticed at the first write of the next frame, logged once, and nothing of that
// frame or later is lost to the run.
TEST_F(StoreTest, InTheFrameLoopAVanishedFileIsNoticedAtTheNextFramesFirstWrite) {
  auto kv = KeyValueStore::Open(file);
  kv->NewFrame();
  // The first write of this frame, so the look for the file happens here, while it still exists.
  // The write of 30 below comes after that look.
  kv->SetInt("TotalCoins", 20);
  fs::remove_all(file.parent_path());
  kv->SetInt("TotalCoins", 30);  // the same frame
  kv->NewFrame();
  kv->SetInt("TotalCoins", 40);
  kv->SetString("name", "Mia");
  EXPECT_FALSE(kv->IsPersistent());
  EXPECT_EQ(log.Count("while the game ran"), 1) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(kv->GetInt("TotalCoins"), 40);
  EXPECT_EQ(kv->GetString("name"), "Mia");
  kv->Flush();
  kv.reset();
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

class FailingWriteTest : public StoreTest, public ::testing::WithParamInterface<int> {
 protected:
  // The shim is one object shared by the whole process, so a test that stopped half-way while it
  // was armed would break the tests after it.
  store_test::FailingVfsGuard guard;
};

TEST_P(FailingWriteTest, IsLoggedOnceServedFromMemoryAndSavedWhenTheDiskRecovers) {
  store_test::FailingVfs& vfs = store_test::FailingVfs::Get();
  {
    // The store must be opened through the shim from the start, for arming it affects only files
    // opened under its name.
    auto kv = KeyValueStore::Open(file, store::OpenOptions{.vfsName = vfs.Name()});
    kv->SetInt("coins", 1);
    ASSERT_TRUE(kv->IsPersistent());

    vfs.Arm(GetParam());
    // Fifty failed writes, and more below, may give one log line between them.
    for (int i = 0; i < 50; ++i) kv->SetInt("coins", 100 + i);
    kv->SetString("name", "Mia");
    // Set, deleted and set again while nothing can be saved: the order of changes must hold, so
    // that 777 and not the deletion is what gets saved.
    kv->DeleteKey("coins");
    kv->SetInt("coins", 777);
    kv->Flush();
    EXPECT_EQ(log.Count("could not save"), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(kv->GetInt("coins"), 777);
    EXPECT_EQ(kv->GetString("name"), "Mia");
    EXPECT_FALSE(kv->IsPersistent());

    vfs.Disarm();
    // The first write after the disk recovers must carry the earlier changes with it: the reopened
    // file below holds 777 and "Mia" as well as the 2 stars.
    kv->SetInt("stars", 2);
    EXPECT_TRUE(log.Contains("work again"));
    EXPECT_TRUE(kv->IsPersistent());
  }
  auto kv = KeyValueStore::Open(file);
  EXPECT_EQ(kv->GetInt("coins"), 777);
  EXPECT_EQ(kv->GetString("name"), "Mia");
  EXPECT_EQ(kv->GetInt("stars"), 2);
  EXPECT_TRUE(AsideFiles(file.parent_path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Errors, FailingWriteTest,
                         ::testing::Values(SQLITE_FULL, SQLITE_IOERR_WRITE), [](const auto& param) {
                           // Every code other than SQLITE_FULL is named IoError, so a third code
                           // needs its own name here: GoogleTest does not accept two runs with the
                           // same one.
                           return std::string(param.param == SQLITE_FULL ? "DiskFull" : "IoError");
                         });

// How a disk can refuse every write while the store on it is sound. The real file systems need
// mount rights (skipped where there are none); the shim stands in for them everywhere.
enum class Refusal { kFullTmpfs, kReadOnlyBindMount, kShimFullDisk, kShimReadOnlyMount };

std::string NameOf(Refusal refusal) {
  switch (refusal) {
    case Refusal::kFullTmpfs:
      return "FullTmpfs";
    case Refusal::kReadOnlyBindMount:
      return "ReadOnlyBindMount";
    case Refusal::kShimFullDisk:
      return "ShimFullDisk";
    case Refusal::kShimReadOnlyMount:
      return "ShimReadOnlyMount";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new enumerator is not handled.
  return "?";
}

void PrintTo(Refusal refusal, std::ostream* out) { *out << NameOf(refusal); }

class UnwritableDiskTest : public StoreTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  store_test::FailingVfsGuard guard;
  // Null unless the case mounts something. Members of a derived class are destroyed before those
  // of its base, so the mount is released before the temporary folder it lies in.
  std::unique_ptr<store_test::ScratchMount> mount;
};

// Writes until the file system has no byte left.
void FillUp(const fs::path& filler) {
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'f');
  // Stops at an error or at a short write, which also means that the rest of the block found no
  // room.
  while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
  }
  ::close(fd);
}

TEST_P(UnwritableDiskTest, PlaysWithTheStoredProgressAndKeepsChangesInMemory) {
  store_test::FailingVfs& vfs = store_test::FailingVfs::Get();
  store::OpenOptions options;
  fs::path folder = dir / "data";
  fs::create_directories(folder);
  std::string why;
  // The tmpfs has to be there before the store is made, because the store must live on the disk
  // that fills up. The read-only mount is made later, over a finished store.
  if (GetParam() == Refusal::kFullTmpfs) {
    fs::create_directories(dir / "tmpfs");
    mount = store_test::ScratchMount::Tmpfs(dir / "tmpfs", 1 << 20, why);
    if (!mount) GTEST_SKIP() << "no tmpfs can be mounted here (" << why << "); the shim stands in";
    folder = mount->Path();
  }
  if (GetParam() == Refusal::kShimFullDisk || GetParam() == Refusal::kShimReadOnlyMount) {
    options.vfsName = vfs.Name();
  }
  fs::path prefs = folder / "prefs.db";
  {
    // The shim cases use it here too, but it is not armed yet. Closing the store at the end of the
    // scope puts its values into the main file before the disk starts to refuse.
    auto kv = KeyValueStore::Open(prefs, options);
    ASSERT_TRUE(kv->IsPersistent());
    kv->SetInt("coins", 1250);
    kv->SetString("unlocked", "1,5,13");
    kv->SetFloat("volume", 0.5f);
  }

  switch (GetParam()) {  // from here on the disk refuses
    case Refusal::kFullTmpfs:
      FillUp(folder / "filler");
      break;
    case Refusal::kReadOnlyBindMount:
      fs::create_directories(dir / "readonly");
      mount = store_test::ScratchMount::ReadOnlyBind(folder, dir / "readonly", why);
      if (!mount)
        GTEST_SKIP() << "no bind mount can be made here (" << why << "); the shim stands in";
      // The same file seen through the read-only mount; the original folder stays writable, so the
      // store must be opened by this path to meet the refusal.
      prefs = mount->Path() / "prefs.db";
      break;
    case Refusal::kShimFullDisk:
      vfs.ArmFullDisk();
      break;
    case Refusal::kShimReadOnlyMount:
      vfs.ArmReadOnlyMount();
      break;
  }
  const std::string before = ReadBytes(prefs);
  // ReadBytes gives an empty string for a file it cannot read, and two empty strings would make
  // the comparison below pass for nothing.
  ASSERT_FALSE(before.empty());
  log.Clear();
  {
    auto kv = KeyValueStore::Open(prefs, options);
    EXPECT_EQ(kv->GetInt("coins"), 1250);
    EXPECT_EQ(kv->GetString("unlocked"), "1,5,13");
    EXPECT_EQ(kv->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(kv->IsPersistent());
    EXPECT_EQ(log.Count("cannot write"), 1) << ::testing::PrintToString(log.Texts());
    kv->SetInt("coins", 1300);  // a reward of this run
    EXPECT_EQ(kv->GetInt("coins"), 1300);
    kv->Flush();
  }
  // "cannot use" is what the locked-file test expects when the stored values are out of reach.
  // Here they can be read, so that message would be wrong.
  EXPECT_FALSE(log.Contains("cannot use")) << ::testing::PrintToString(log.Texts());
  EXPECT_FALSE(log.Contains("is damaged"));
  EXPECT_TRUE(ReadBytes(prefs) == before) << "the store changed on a disk that refuses writes";
  EXPECT_TRUE(AsideFiles(prefs.parent_path()).empty());

  // Once the disk takes writes again the store opens as usual, with the progress it held.
  switch (GetParam()) {
    case Refusal::kFullTmpfs:
      fs::remove(folder / "filler");
      break;
    case Refusal::kReadOnlyBindMount:
      // The store is opened by its first path again, since the one through the mount is gone once
      // the mount is released.
      mount.reset();
      prefs = folder / "prefs.db";
      break;
    case Refusal::kShimFullDisk:
    case Refusal::kShimReadOnlyMount:
      vfs.Disarm();
      break;
  }
  auto kv = KeyValueStore::Open(prefs, options);
  EXPECT_TRUE(kv->IsPersistent());
  // 1250 and not 1300: the reward was held in memory and ended with the run that earned it.
  EXPECT_EQ(kv->GetInt("coins"), 1250);
}

INSTANTIATE_TEST_SUITE_P(Disks, UnwritableDiskTest,
                         ::testing::Values(Refusal::kFullTmpfs, Refusal::kReadOnlyBindMount,
                                           Refusal::kShimFullDisk, Refusal::kShimReadOnlyMount),
                         [](const auto& param) { return NameOf(param.param); });

// Something other than a file where the store should be: a named pipe would hold the launch
// for good (an open to read waits for a writer), a folder can never be a store. It is set aside
// unopened where the disk allows, and refused where it does not (the read-only fallback).
struct NotAFileCase {
  const char* name;
  bool pipe;      // a named pipe; else a folder
  bool readOnly;  // seen through a read-only bind mount
};

void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.name; }

class NotAFileTest : public StoreTest, public ::testing::WithParamInterface<NotAFileCase> {
 protected:
  std::unique_ptr<store_test::ScratchMount> mount;
};

TEST_P(NotAFileTest, IsSetAsideOrRefusedWithoutWaiting) {
  const NotAFileCase& c = GetParam();
  fs::path folder = dir / "data";
  fs::create_directories(folder);
  fs::path prefs = folder / "prefs.db";
  if (c.pipe) {
    ASSERT_EQ(::mkfifo(prefs.c_str(), 0644), 0);
  } else {
    // The folder has something in it, so it cannot be cleared away as an empty one could; it has
    // to be moved with its contents.
    fs::create_directories(prefs / "inside");
  }
  // The pipe or folder is made first, since nothing can be created through the mount once it is
  // read-only.
  if (c.readOnly) {
    std::string why;
    fs::create_directories(dir / "readonly");
    mount = store_test::ScratchMount::ReadOnlyBind(folder, dir / "readonly", why);
    if (!mount) GTEST_SKIP() << "no bind mount can be made here (" << why << ")";
    prefs = mount->Path() / "prefs.db";
  }
  // Opened on another thread, so an open that blocks shows up as a timeout after 20 seconds and
  // does not hang the whole run.
  auto opening = std::async(std::launch::async, [&prefs] { return KeyValueStore::Open(prefs); });
  if (opening.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Records the failure and goes on. Returning here would still hang, because the destructor of
    // a future from std::async waits for its thread.
    ADD_FAILURE() << "opening the store waits on the pipe";
    // A writer lets the waiting open go on, so the test can end.
    const int writer = ::open(prefs.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // With O_NONBLOCK, opening a pipe for writing fails at once when nobody is reading it, so
    // there may be no descriptor to close.
    if (writer >= 0) ::close(writer);
  }
  std::unique_ptr<KeyValueStore> kv = opening.get();
  EXPECT_TRUE(log.Contains(c.pipe ? "is a named pipe, not a file" : "is a folder, not a file"))
      << ::testing::PrintToString(log.Texts());
  kv->SetInt("coins", 40);
  EXPECT_EQ(kv->GetInt("coins"), 40);
  if (c.readOnly) {
    EXPECT_FALSE(kv->IsPersistent());
    EXPECT_TRUE(log.Contains("cannot be moved aside"));
    return;
  }
  EXPECT_TRUE(kv->IsPersistent());
  const std::vector<fs::path> aside = AsideFiles(folder);
  ASSERT_EQ(aside.size(), 1u);
  // The thing set aside must be the pipe or folder itself, not a file made in its stead.
  EXPECT_EQ(fs::status(aside[0]).type(), c.pipe ? fs::file_type::fifo : fs::file_type::directory);
  kv.reset();
  // Shows that a real store took over the path: 40 comes from the disk, as the first store was
  // closed just before.
  EXPECT_EQ(KeyValueStore::Open(prefs)->GetInt("coins"), 40);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest,
                         ::testing::Values(NotAFileCase{"Pipe", true, false}, NotAFileCase{"Folder", false, false},
                                           NotAFileCase{"PipeOnAReadOnlyDisk", true, true},
                                           NotAFileCase{"FolderOnAReadOnlyDisk", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StoreTest, ChangesAKilledRunLeftInTheWalAreNamedAndKeptWhenTheDiskRefusesWrites) {
  store_test::FailingVfs& vfs = store_test::FailingVfs::Get();
  store_test::FailingVfsGuard guard;
  const store::OpenOptions options{.vfsName = vfs.Name()};
  const fs::path copy = dir / "copy" / "prefs.db";
  fs::create_directories(copy.parent_path());
  {
    auto kv = KeyValueStore::Open(file, options);
    kv->SetInt("coins", 5);
    // Puts 5 into the main file, so that the 6 written next is the only difference between it and
    // the -wal.
    kv->Flush();
    kv->SetInt("coins", 6);  // in the -wal only
    // What a run killed now leaves behind, minus the -shm a reboot would have taken.
    fs::copy_file(file, copy);
    // Copied while the store is still open, because closing it would move the 6 into the main file
    // and do away with the log.
    fs::copy_file(file.string() + "-wal", copy.string() + "-wal");
  }
  log.Clear();
  vfs.ArmReadOnlyMount();
  {
    auto kv = KeyValueStore::Open(copy, options);
    // SQLite needs the -shm file to read a log shared between connections, and the armed shim lets
    // none be made, so the 6 stays out of reach.
    EXPECT_EQ(kv->GetInt("coins"), 5);  // what the main file holds
    EXPECT_TRUE(log.Contains("prefs.db-wal holds changes of a run that did not close the store"))
        << ::testing::PrintToString(log.Texts());
  }
  vfs.Disarm();
  // With the shim disarmed the log is applied. Getting 6 also shows that the opening on the
  // refusing disk left the -wal whole.
  EXPECT_EQ(KeyValueStore::Open(copy, options)->GetInt("coins"), 6);
}

TEST_F(StoreTest, KillDuringWritesLosesNothingThatWasReportedCommitted) {
  fs::create_directories(file.parent_path());
  // The child writes a number to reports[1] after each finished pair of writes; the parent reads
  // them from reports[0].
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(reports[0]);
    auto kv = KeyValueStore::Open(file);
    for (int i = 0;; ++i) {
      kv->SetInt("count", i);
      kv->SetString("key" + std::to_string(i), std::to_string(i));
      // Sent only after both setters have returned, so a reported i promises that "count" and its
      // key were committed. An int is far below the size a pipe writes in one piece, so a kill
      // cannot leave half a number. _exit keeps the child from running the rest of the test
      // program.
      if (write(reports[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
  }
  // The parent must drop its own copy of the write end, or the draining read below would wait for
  // good and never see the end of the pipe.
  close(reports[1]);
  int last = -1;
  int value = 0;
  // Enough writes that background checkpoints run while the child dies.
  for (int count = 0; count < 2000 && read(reports[0], &value, sizeof value) == sizeof value;
       ++count) {
    last = value;
  }
  // SIGKILL cannot be caught and no destructor runs, so the store is left unclosed with its log in
  // place. This tests the death of the process, not a loss of power.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Writes the child finished after we stopped listening count too: drain them.
  while (read(reports[0], &value, sizeof value) == sizeof value) last = value;
  close(reports[0]);
  // Makes sure the child died by the signal and did not leave early through _exit(1).
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(last, 1999);

  auto kv = KeyValueStore::Open(file);
  EXPECT_FALSE(log.Contains("is damaged"));
  // May be greater than `last`: the child can be killed after setting "count" to the next number
  // but before reporting it. With a last report of 2100, both 2100 and 2101 are right.
  EXPECT_GE(kv->GetInt("count", -1), last);
  int missing = 0;
  for (int i = 0; i <= last; ++i) {
    // A missing key reads as an empty string, which never equals the text of a number, so it is
    // counted. Keys after `last` were not reported and are not checked.
    if (kv->GetString("key" + std::to_string(i)) != std::to_string(i)) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
}

}  // namespace
