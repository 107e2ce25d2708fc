// The desktop game: a window (or headless, offscreen on a simulated clock) running the frame
// loop over the desktop wiring of every service (app/game_app.h).
#include "app/game_app.h"

int main(int argc, char** argv) { return app::RunGame(argc, argv); }
