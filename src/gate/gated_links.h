#pragma once
// The ways out of the game through the device's URL opener, each behind the parental gate:
// one place that knows how a link opens once a grown-up has let it through (at once in the
// default mode), so every link-out button of every module opens the same way.
#include <string>
#include <string_view>

namespace gate {

/// Opens `url` (named `what` in the log) once the gate is passed. True when it opened now;
/// false when the gate holds it back or there is no URL opener (logged). An empty `url` opens
/// nothing and shows no gate (logged).
bool OpenUrlBehindGate(std::string_view what, std::string url);
/// Opens the store page of the app `packageId` the same way; with no store-page address set
/// it shows no gate (logged).
bool OpenStorePageBehindGate(std::string_view what, std::string packageId);

}  // namespace gate
