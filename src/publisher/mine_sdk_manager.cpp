/*
 * Forwards ad, statistics, rating and achievement calls to the ZeltSDKManager, looked up afresh
 * for each call, and keeps a clock corrected by network time. DataStandardTime measures how far
 * the device clock is from the network's and adds that difference to later readings, so a
 * successful query is not repeated.
 */
#include "publisher/mine_sdk_manager.h"

#include <fmt/format.h>

#include <ctime>

#include "platform/engine/per_world.h"
#include "platform/log/log.h"
#include "publisher/zelt_sdk_manager.h"

namespace publisher {
namespace {

ZeltSDKManager* Manager() {
  ZeltSDKManager* manager = ZeltSDKManager::Instance();
  if (manager == nullptr)
    game_log::Error("MineSDKManager: no publisher manager; the call is dropped");
  return manager;
}

// Adds the zone's offset at that very instant, daylight saving included: 12:00 UTC with an offset
// of 3600 s gives 13:00. If the conversion fails the offset stays 0 and the result is UTC.
LocalDateTime ToLocal(std::chrono::system_clock::time_point utc) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
  std::tm parts{};
  long offset = 0;
  if (localtime_r(&seconds, &parts) != nullptr) offset = parts.tm_gmtoff;
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(utc.time_since_epoch());
  return LocalDateTime(sinceEpoch + std::chrono::seconds(offset));
}

std::string Format(LocalDateTime t) {
  // Floor, not truncation, keeps the time of day positive for dates before 1970. Milliseconds are
  // cut, not rounded: 56.7 ms prints as 056.
  const auto day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss tod{std::chrono::duration_cast<std::chrono::milliseconds>(t - day)};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                     tod.hours().count(), tod.minutes().count(), tod.seconds().count(),
                     tod.subseconds().count());
}

}  // namespace

MineSDKManager& MineSDKManager::Instance() {
  return engine::CurrentExtension<MineSDKManager>("MineSDKManager.Instance");
}

void MineSDKManager::ShowInters() {
  if (ZeltSDKManager* m = Manager()) m->ShowInters();
}

void MineSDKManager::ShowReward(std::function<void()> action) {
  // The action goes in as the second of three callbacks, the others left empty. Without a manager
  // it is discarded and never runs.
  if (ZeltSDKManager* m = Manager()) m->ShowReward({}, std::move(action), {});
}

void MineSDKManager::ShowHiddenVideo(std::function<void()> action) {
  if (ZeltSDKManager* m = Manager()) m->ShowHidenVideo({}, std::move(action), {});
  game_log::Debug("MineSDKManager.ShowHiddenVideo requested");
}

void MineSDKManager::ShowBanner(const std::string& id) {
  if (ZeltSDKManager* m = Manager()) m->ShowBanner(id);
}

void MineSDKManager::HidenBanner() {
  if (ZeltSDKManager* m = Manager()) m->HidenBanner();
}

void MineSDKManager::ShowBigNative() {
  if (ZeltSDKManager* m = Manager()) m->ShowBigNative();
}

void MineSDKManager::HidenBigNative() {
  if (ZeltSDKManager* m = Manager()) m->HidenBigNative();
}

void MineSDKManager::ShowNativeLucency(float posx, float posy) {
  if (ZeltSDKManager* m = Manager()) m->ShowNativeLucency(posx, posy);
}

void MineSDKManager::HidenNativeLucency() {
  if (ZeltSDKManager* m = Manager()) m->HideNativeLucency();
}

void MineSDKManager::ShowFloatIcon(float x, float y) {
  if (ZeltSDKManager* m = Manager()) m->ShowFloatIcon(x, y);
}

void MineSDKManager::HidenFloatIcon() {
  if (ZeltSDKManager* m = Manager()) m->HidenFloatIcon();
}

void MineSDKManager::ShowSplash() {
  if (ZeltSDKManager* m = Manager()) m->ShowSplash();
}

void MineSDKManager::UmCustomeEvent(const std::string& eventId) {
  if (ZeltSDKManager* m = Manager()) m->UmCustomeEvent(eventId);
}

void MineSDKManager::Rate(const std::string& appid) {
  if (ZeltSDKManager* m = Manager()) m->Rate(appid);
}

void MineSDKManager::GameCenter() {
  if (ZeltSDKManager* m = Manager()) m->GameCenter();
}

void MineSDKManager::ShowAchievementUI() {
  if (ZeltSDKManager* m = Manager()) m->ShowAchievementUI();
}

void MineSDKManager::SetAchievementProgress(const std::string& id, int progress) {
  if (ZeltSDKManager* m = Manager()) m->SetAchievementProgress(id, progress);
}

// Leaves isTime and the stored difference alone, so once a query has succeeded a new server
// affects GetTime but not DataStandardTime.
void MineSDKManager::SetTimeServer(std::string host, net::NtpOptions options) {
  timeHost_ = std::move(host);
  timeOptions_ = options;
}

LocalDateTime MineSDKManager::LocalNow() { return ToLocal(std::chrono::system_clock::now()); }

LocalDateTime MineSDKManager::AddYearsMonths(LocalDateTime t, int years, int months) {
  using namespace std::chrono;
  const auto day = floor<days>(t);
  const Ticks timeOfDay = t - day;
  year_month_day ymd{day};
  ymd += std::chrono::years(years);
  ymd += std::chrono::months(months);
  // The day is checked only after both shifts, and one the month lacks becomes its last: 31
  // January 2024 plus one month gives 29 February. The time of day is kept.
  if (!ymd.ok()) ymd = ymd.year() / ymd.month() / last;
  return local_days(ymd) + timeOfDay;
}

// Waits for the server's answer on the calling thread. Without a transmit time it returns the
// device time and leaves isTime as it was, so DataStandardTime asks again next time if no query
// has succeeded yet.
LocalDateTime MineSDKManager::GetTime() {
  const net::NtpAnswer answer = net::QueryNetworkTime(timeHost_, timeOptions_);
  for (const std::string& address : answer.addresses) game_log::Info("IP:" + address);
  if (!answer.transmitTime) return LocalNow();
  const LocalDateTime local = ToLocal(*answer.transmitTime);
  isTime = true;
  game_log::Infof("Network time: {}", Format(local));
  return local;
}

LocalDateTime MineSDKManager::DataStandardTime() {
  using namespace std::chrono;
  if (!isTime) {
    const LocalDateTime n = GetTime();
    // Read after the query returns, so the wait for the answer is not counted as clock difference.
    const LocalDateTime now = LocalNow();
    const year_month_day network{floor<days>(n)};
    const year_month_day device{floor<days>(now)};
    yDifference = static_cast<int>(network.year()) - static_cast<int>(device.year());
    mDifference = static_cast<int>(static_cast<unsigned>(network.month())) -
                  static_cast<int>(static_cast<unsigned>(device.month()));
    // What remains once years and months are matched. With the network at 10 March 2024 12:00 and
    // the device at 5 January 2023 11:00, the shift is 1 year and 2 months, leaving 5 days and 1
    // hour in ticks.
    timeDifference = (n - AddYearsMonths(now, yDifference, mDifference)).count();
  }
  // The order must match the measurement, calendar shift first and ticks second, because the
  // remainder was taken from an already shifted date.
  time = AddYearsMonths(LocalNow(), yDifference, mDifference) + Ticks(timeDifference);
  game_log::Infof("DataStandardTime{}", Format(time));
  return time;
}

}  // namespace publisher
