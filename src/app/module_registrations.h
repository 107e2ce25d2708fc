#pragma once

namespace app {

/// Makes every game module's components known by name before the first world is made (scene
/// files name them). Modules that are not part of this build are skipped.
void RegisterGameModules();

}  // namespace app
