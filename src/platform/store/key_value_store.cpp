/*
 * Forwards the interface's factories to the SQLite implementation, so callers need only the
 * abstract header; the in-memory store is the same class, given an empty path.
 */
#include "platform/store/key_value_store.h"

#include "platform/store/sqlite_key_value_store.h"

namespace store {

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
  return SqliteKeyValueStore::Open(file, OpenOptions{});
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file,
                                                   const OpenOptions& options) {
  return SqliteKeyValueStore::Open(file, options);
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return SqliteKeyValueStore::MemoryOnly({});
}

}  // namespace store
