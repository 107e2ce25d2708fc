// Any datagram as a reply from a time server: decoding gives a time only for a reply of at
// least 48 bytes in server mode (4), from a server that is not kiss-o'-death (stratum not 0),
// with a non-zero transmit timestamp, and that time is the one the timestamp names.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/log/log.h"
#include "platform/net/ntp_client.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "ntp_reply_fuzz: %s\n", what);
  std::abort();
}

std::uint32_t BigEndian32(const uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game_log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto time = net::DecodeNtpReply(std::span<const std::uint8_t>(data, size));
  const bool acceptable = size >= 48 && (data[0] & 0x7) == 4 && data[1] != 0 &&
                          (BigEndian32(data + 40) != 0 || BigEndian32(data + 44) != 0);
  if (time.has_value() != acceptable)
    Fail(acceptable ? "a good reply was refused" : "a bad reply gave a time");
  if (!time) return 0;
  // Whole seconds since 1970 from the NTP era the top bit implies (1900 or 2036): the decoded
  // time must land inside that second, and so between 1968 and 2106.
  const std::uint32_t seconds = BigEndian32(data + 40);
  std::int64_t ntpSeconds = seconds;
  if ((seconds & 0x8000'0000U) == 0) ntpSeconds += std::int64_t{1} << 32;
  const std::int64_t unixSeconds = ntpSeconds - 2'208'988'800LL;
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(time->time_since_epoch()).count();
  if (millis < unixSeconds * 1000 || millis >= unixSeconds * 1000 + 1000)
    Fail("the time is not the transmit second");
  return 0;
}
