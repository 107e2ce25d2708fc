// Any text as the remote-settings flags: reading never crashes and gives flags or none
// (logged). A flag that was kept holds what the text gave it: a bool reads back as that bool,
// text as that text, an integer as that integer; a null, array or object is never kept.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/device/remote_config_flags.h"
#include "platform/log/log.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& key) {
  std::fprintf(stderr, "remote_flags_fuzz: %s (key \"%s\")\n", what, key.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game_log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const device::RemoteConfigFlags flags = device::RemoteConfigFlags::FromJsonText(text, "fuzz");
  (void)flags.GetBool("showAds");
  // The same text read plainly, to see what each kept flag should hold. Only top-level values
  // are compared, so a deep text is skipped rather than copied.
  if (size > 4096) return 0;
  const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return 0;
  }
  for (const auto& [key, value] : document.items()) {
    if (!flags.HasKey(key)) continue;
    if (value.is_boolean()) {
      if (flags.GetBool(key, !value.get<bool>()) != value.get<bool>()) Fail("bool changed", key);
    } else if (value.is_string()) {
      if (flags.GetString(key) != value.get<std::string>()) Fail("text changed", key);
    } else if (value.is_number_integer()) {
      const std::int64_t whole = value.is_number_unsigned()
                                     ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                     : value.get<std::int64_t>();
      if (flags.GetInt(key) != whole) Fail("integer changed", key);
    } else if (!value.is_number_float()) {
      Fail("a flag kept a value that is not a bool, number or text", key);
    }
  }
  return 0;
}
