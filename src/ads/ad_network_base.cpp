/*
 * Keeps a binding in place at all times, a null one falling back to the do-nothing kind, and marks
 * each ad request before the binding loads it.
 */
#include "ads/ad_network_base.h"

#include <utility>

#include "ads/families_ad_rules.h"

namespace ads {

AdNetworkBase::AdNetworkBase() : binding_(std::make_unique<NullAdSdkBinding>()) {}

AdNetworkBase::~AdNetworkBase() = default;

void AdNetworkBase::SetBinding(std::unique_ptr<AdSdkBinding> binding) {
  binding_ = binding ? std::move(binding) : std::make_unique<NullAdSdkBinding>();
}

void AdNetworkBase::Load(AdImpressionData request) {
  FamiliesAdRules::Mark(request);
  binding_->Load(request);
}

}  // namespace ads
