// Any text as outside JSON, under limits picked from the input's first byte: parsing never
// crashes, never hands back a value nested deeper than the limit or text over the size limit,
// and what it hands back can be copied, printed and read again (the deep-tree crash this
// reader exists to stop happens on copy and print). ReadJsonInt32 is tried on every value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "untrusted_json_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

/// Containers on the deepest path, the outermost counting as one (as JsonLimits counts).
int Depth(const nlohmann::json& value) {
  if (!value.is_structured()) return 0;
  int inner = 0;
  for (const auto& child : value) inner = std::max(inner, Depth(child));
  return inner + 1;
}

void CheckIntegers(const nlohmann::json& value) {
  if (const std::optional<int> whole = device::ReadJsonInt32(value)) {
    if (!value.is_number_integer())
      Fail("ReadJsonInt32 took a value that is not an integer", value.dump());
    const bool same = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() == static_cast<std::uint64_t>(*whole)
                          : value.get<std::int64_t>() == *whole;
    if (!same) Fail("ReadJsonInt32 changed the number", value.dump());
  } else if (value.is_number_integer()) {
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (fits) Fail("ReadJsonInt32 refused an integer in range", value.dump());
  }
  if (value.is_structured())
    for (const auto& child : value) CheckIntegers(child);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game_log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Low bits: depth 0..15 (0 refuses any container); high bit: a small byte limit.
  device::JsonLimits limits;
  limits.maxDepth = data[0] & 0x0F;
  if (data[0] & 0x80) limits.maxBytes = 64;
  const bool wantObject = (data[0] & 0x40) != 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string error = "stale";
  const auto parsed = wantObject ? device::ParseUntrustedJsonObject(text, limits, error)
                                 : device::ParseUntrustedJson(text, limits, error);
  if (!parsed) {
    if (error.empty()) Fail("a refusal without a reason", std::string(text.substr(0, 200)));
    return 0;
  }
  if (!error.empty()) Fail("success left an error behind", error);
  if (text.size() > limits.maxBytes)
    Fail("text over the byte limit was taken", std::to_string(text.size()));
  if (wantObject && !parsed->is_object()) Fail("not an object", parsed->dump());
  if (Depth(*parsed) > limits.maxDepth)
    Fail("a value deeper than the limit", std::to_string(Depth(*parsed)));
  CheckIntegers(*parsed);

  const nlohmann::json copy = *parsed;
  // A plain dump throws on text that is not UTF-8: the parser must never let such text in.
  const std::string printed = copy.dump();
  const auto again = device::ParseUntrustedJson(
      printed, device::JsonLimits{std::numeric_limits<std::size_t>::max(), limits.maxDepth}, error);
  if (!again) Fail("printed value does not read back", error + ": " + printed.substr(0, 200));
  return 0;
}
