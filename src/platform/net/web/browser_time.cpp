// The network time in a page: a browser cannot send UDP, so the time a configured time server
// would give is the browser's own clock (which the browser keeps in step itself), said in the
// log. With no time host set, nothing is asked, as on the desktop.
#include "platform/log/log.h"
#include "platform/net/ntp_client.h"

namespace net {

NtpAnswer QueryNetworkTime(std::string_view host, const NtpOptions&) {
  NtpAnswer answer;
  if (host.empty()) {
    game_log::Warn("NTP: no time server is set; using the device clock");
    return answer;
  }
  game_log::Infof("NTP: a page cannot ask {} (no UDP in a browser); the browser's clock stands in",
                  game_log::Untrusted(host, 100));
  answer.transmitTime = std::chrono::system_clock::now();
  return answer;
}

}  // namespace net
