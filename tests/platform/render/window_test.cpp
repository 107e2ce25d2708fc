// The window's events as the world's input: the pointer in design units, the back key, quit.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// Escape is the back key: its press and its release reach the game in their own frames, and
// the key's repeats while it is held are no new presses.
TEST_F(FrontendTest, EscapeIsTheBackKeyPressedThenReleasedAndClosingTheWindowQuits) {
  Open();
  const engine::KeyCode back = engine::KeyCode::Escape;
  const auto key = [](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  };
  engine::Input& input = tw.world().input();
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  ASSERT_TRUE(frontend->window().PollEvents());
  tw.Tick();
  EXPECT_TRUE(input.GetKeyDown(back));
  EXPECT_FALSE(input.GetKeyUp(back));
  key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
  ASSERT_TRUE(frontend->window().PollEvents());
  tw.Tick();
  EXPECT_FALSE(input.GetKeyDown(back)) << "a repeat is no new press";
  EXPECT_TRUE(input.GetKey(back));
  key(SDL_KEYUP, SDLK_ESCAPE);
  ASSERT_TRUE(frontend->window().PollEvents());
  tw.Tick();
  EXPECT_TRUE(input.GetKeyUp(back));
  EXPECT_FALSE(input.GetKey(back));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(frontend->window().PollEvents());
}

// Hears the app's pauses and returns, as true and false in order.
class PauseLog : public engine::Behaviour {
  GAME_COMPONENT(PauseLog)
 public:
  std::vector<bool> heard;
  void OnApplicationPause(bool pauseStatus) override { heard.push_back(pauseStatus); }
};

// The window minimised or out of focus is the app in the background, as a phone's home button
// sends it there; it is back once the window is neither. Each event is polled in a frame of
// its own, as a player's clicks come.
TEST_F(FrontendTest, MinimisingOrLeavingTheWindowPausesTheAppUntilItIsBack) {
  struct Case {
    const char* what;
    std::vector<SDL_WindowEventID> events;
    std::vector<bool> heard;
  };
  const Case cases[] = {
      {"focus lost and back",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
       {true, false}},
      {"minimised and restored",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_FOCUS_GAINED},
       {true, false}},
      {"restored but another window keeps the focus",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED},
       {true}},
      {"minimised without losing the focus",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       {true, false}},
      {"focus that comes at the start", {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN}, {}},
      // A browser tab put in the background hides the window and keeps its focus.
      {"hidden and shown again", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {true, false}},
      {"shown while another window keeps the focus",
       {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SHOWN},
       {true}},
      {"away twice",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
        SDL_WINDOWEVENT_FOCUS_GAINED},
       {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frontend.reset();
    testing_support::TestWorld fresh;
    render::FrontendOptions options;
    options.headless = true;
    options.width = 480;
    options.height = 270;
    frontend = render::CreateFrontend(fresh.world(), options);
    ASSERT_TRUE(frontend);
    PauseLog& log = fresh.MakeObject("Listener").AddComponent<PauseLog>();
    const Uint32 window = SDL_GetWindowID(SdlWindowOf(*frontend));
    for (const SDL_WindowEventID id : c.events) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = window;
      e.window.event = id;
      SDL_PushEvent(&e);
      ASSERT_TRUE(frontend->window().PollEvents());
      fresh.Tick();
    }
    EXPECT_EQ(log.heard, c.heard);
    EXPECT_EQ(fresh.world().applicationPaused(), !c.heard.empty() && c.heard.back());
    frontend.reset();
  }
}

// An X server of the test's own, in memory and with no window manager, while it lives; the
// game's SDL then opens its windows there. Not started where Xvfb is not installed.
class BareXServer {
 public:
  BareXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x900x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    const char* before = std::getenv("DISPLAY");
    if (before) display_ = before;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    running_ = true;
  }
  ~BareXServer() {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (running_) {
      if (display_.empty())
        unsetenv("DISPLAY");
      else
        setenv("DISPLAY", display_.c_str(), 1);
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  BareXServer(const BareXServer&) = delete;
  BareXServer& operator=(const BareXServer&) = delete;
  [[nodiscard]] bool running() const { return running_; }

 private:
  pid_t pid_ = -1;
  bool running_ = false;
  std::string display_;
};

// F11 in a real X window with no window manager to grant full screen: the picture takes the
// whole display, and the second F11 brings back the window and its picture as they were.
TEST_F(FrontendTest, FullScreenAndBackWithoutAWindowManagerDrawsAtTheWindowsRealSize) {
#if defined(__SANITIZE_ADDRESS__)
  // The system's X libraries, loaded and unloaded by SDL, keep allocations the leak checker
  // then reports as the test's own.
  GTEST_SKIP() << "not under the address sanitizer";
#endif
  BareXServer x;
  if (!x.running()) GTEST_SKIP() << "no Xvfb to open a real window on";
  render::FrontendOptions options;
  options.width = 1280;
  options.height = 720;
  options.audio = false;
  options.vsync = false;
  frontend = render::CreateFrontend(tw.world(), options);
  ASSERT_TRUE(frontend);
  const Uint32 window = SDL_GetWindowID(SdlWindowOf(*frontend));
  // Frames go on until the picture is `w` x `h` (a window's size comes in its events).
  const auto drawnAt = [&](int w, int h) {
    for (int i = 0; i < 200; ++i) {
      frontend->window().PollEvents();
      tw.Tick();
      frontend->screen().Present();
      const engine::Vec2 size = frontend->screen().outputSize();
      if (static_cast<int>(size.x) == w && static_cast<int>(size.y) == h) break;
      SDL_Delay(10);
    }
    shot = frontend->screen().CaptureScreen();
    return std::to_string(shot.width) + "x" + std::to_string(shot.height);
  };
  const auto pressF11 = [&] {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = window;
      e.key.keysym.sym = SDLK_F11;
      SDL_PushEvent(&e);
    }
  };
  MakeCamera();
  EXPECT_EQ(drawnAt(1280, 720), "1280x720");
  pressF11();
  EXPECT_EQ(drawnAt(1600, 900), "1600x900") << "full screen";
  pressF11();
  EXPECT_EQ(drawnAt(1280, 720), "1280x720") << "back in the window";
  frontend.reset();
}

}  // namespace
