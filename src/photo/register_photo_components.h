#pragma once

namespace photo {

/// Registers the photo components by the names scene files use (once per process).
void RegisterPhotoComponents();

}  // namespace photo
