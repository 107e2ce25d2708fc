#pragma once

namespace promo {

/// Makes the promotion components known by name to scene files (once per process).
void RegisterPromoComponents();

}  // namespace promo
