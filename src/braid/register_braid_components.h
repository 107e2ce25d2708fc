#pragma once

namespace braid {

/// Makes the braid scenes' components known by the names scene files use (once per process).
void RegisterBraidComponents();

}  // namespace braid
