/*
 * Reads the memory size and the model name once, at construction; the getters then return the
 * stored values, so they cost no system call.
 */
#include "platform/device/desktop/desktop_device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "platform/log/log.h"

namespace device {
namespace {

// Asks sysconf first and falls back to /proc/meminfo when either value is not positive; sysconf
// answers -1 for what it cannot tell.
int MemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) {
    // Widening first keeps the product from overflowing a 32-bit long: 4194304 pages of 4096 bytes
    // give 16384 MB.
    const auto mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return static_cast<int>(std::min<long long>(mb, std::numeric_limits<int>::max()));
  }
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string name;
    long long kb = 0;
    if (fields >> name >> kb && name == "MemTotal:" && kb > 0)
      return static_cast<int>(std::min<long long>(kb / 1024, std::numeric_limits<int>::max()));
  }
  game_log::Warn("DeviceInfo: cannot read the memory size; reporting 0 MB");
  return 0;
}

std::string Model() {
  std::ifstream dmi("/sys/devices/virtual/dmi/id/product_name");
  std::string product;
  std::getline(dmi, product);
  // An unreadable file leaves the text empty, which selects the "Desktop" form below, for example
  // "Desktop x86_64".
  std::erase_if(product, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  utsname names{};
  const std::string machine = uname(&names) == 0 ? names.machine : "unknown";
  return product.empty() ? "Desktop " + machine : product + " (" + machine + ")";
}

}  // namespace

DesktopDeviceInfo::DesktopDeviceInfo() : memoryMB_(MemoryMB()), model_(Model()) {}

}  // namespace device
