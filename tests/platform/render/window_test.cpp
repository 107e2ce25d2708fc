// The window's events as the world's input: the pointer in design units, the back key, quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include "frontend_fixture.h"
#include "platform/render/sdl/sdl_window.h"

namespace {

using namespace render_test;  // NOLINT: the fixture

SDL_Window* SdlWindowOf(render::Frontend& frontend) {
  return static_cast<render::sdl::SdlWindow&>(frontend.window()).handle();
}

// Window pixels to design units through SDL's own event path, letterbox bars included.
TEST_F(FrontendTest, PointerMapsWindowPixelsToDesignUnits) {
  struct Case {
    int windowW, windowH;
    bool finger;
    float x, y;  // window pixels (or normalised over the window for a finger)
    engine::Vec2 design;
  };
  const Case cases[] = {
      {1280, 720, false, 640, 360, {960, 540}},
      {1280, 720, false, 0, 0, {0, 1080}},
      {1280, 720, false, 1279, 719, {1918.5f, 1.5f}},
      {1000, 1000, false, 500, 500, {960, 540}},         // bars above and below
      {1000, 1000, false, 0, 218.75f + 562.5f, {0, 0}},  // bottom-left of the game area
      {1000, 1000, false, 250, 218.75f, {480, 1080}},
      {2000, 500, false, 1000, 250, {960, 540}},  // bars left and right
      {2000, 500, false, 555.6f, 0, {0, 1080}},
      {1000, 1000, true, 0.5f, 0.5f, {960, 540}},
      {1000, 1000, true, 0.25f, 0.40f, {480, 1080 - (400 - 218.75f) / 0.5208333f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " at " +
                 std::to_string(c.x) + "," + std::to_string(c.y));
    frontend.reset();
    Open(c.windowW, c.windowH);
    const Uint32 window = SDL_GetWindowID(SdlWindowOf(*frontend));
    SDL_Event e{};
    if (c.finger) {
      e.type = SDL_FINGERDOWN;
      e.tfinger.windowID = window;
      e.tfinger.fingerId = 7;
      e.tfinger.x = c.x;
      e.tfinger.y = c.y;
    } else {
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.windowID = window;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(c.x);
      e.button.y = static_cast<int>(c.y);
    }
    SDL_PushEvent(&e);
    ASSERT_TRUE(frontend->window().PollEvents());
    const auto events = tw.world().input().BeginFrame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, engine::Input::Event::Kind::Down);
    EXPECT_NEAR(events[0].position.x, c.design.x, 4.0f);
    EXPECT_NEAR(events[0].position.y, c.design.y, 4.0f);
  }
}

TEST_F(FrontendTest, EscapeIsTheBackKeyAndClosingTheWindowQuits) {
  Open();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  EXPECT_TRUE(frontend->window().PollEvents());
  const auto events = tw.world().input().BeginFrame();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, engine::Input::Event::Kind::Back);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(frontend->window().PollEvents());
}

}  // namespace
