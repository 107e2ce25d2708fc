/*
 * Checks the queue that carries actions from other threads to the main thread. Producers enqueue
 * from their own threads, or through a handle tied to one world, and the actions run when that
 * world ticks or the queue is drained directly. The tests cover order, failing and nested actions,
 * scene loads, and what happens to a queue when its world ends. A dispatcher has to be initialized
 * in a world before its frames can drain anything.
 */
#include "analytics/thread_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/testing/test_world.h"

namespace {

using analytics::ThreadDispatcher;

class ThreadDispatcherTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the test world already exists when the
  // dispatcher is made.
  ThreadDispatcherTest() { ThreadDispatcher::Initialize(); }
  testing_support::TestWorld tw_;
};

TEST_F(ThreadDispatcherTest, ActionsFromFourThreadsRunOnceEachOnTheMainThreadInProducerOrder) {
  constexpr int kProducers = 4;
  constexpr int kPerProducer = 20000;
  const std::thread::id mainThread = std::this_thread::get_id();
  // One list per producer, because order is only promised within a producer and the four may
  // interleave freely.
  std::vector<std::vector<int>> seen(kProducers);  // touched on the main thread only
  std::atomic<int> offMain{0};
  std::atomic<int> finished{0};

  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kPerProducer; ++i) {
        // The action refers to locals of this test, so all actions must have run before it
        // returns. The tick after the join sees to that.
        ThreadDispatcher::Enqueue([&, p, i] {
          if (std::this_thread::get_id() != mainThread) offMain.fetch_add(1);
          seen[static_cast<size_t>(p)].push_back(i);
        });
      }
      finished.fetch_add(1);
    });
  }
  // Frames run while the producers are still enqueueing.
  int frames = 0;
  while (finished.load() < kProducers) {
    tw_.Tick();
    ++frames;
  }
  for (std::thread& t : producers) t.join();
  // A producer can enqueue its last actions after the final tick of the loop, so one more drain is
  // needed once all have been joined.
  tw_.Tick();

  EXPECT_EQ(offMain.load(), 0);
  for (int p = 0; p < kProducers; ++p) {
    const std::vector<int>& got = seen[static_cast<size_t>(p)];
    // The size comes first because the loop below indexes that many entries. It also catches a
    // lost or repeated action.
    ASSERT_EQ(got.size(), static_cast<size_t>(kPerProducer)) << "producer " << p;
    for (int i = 0; i < kPerProducer; ++i)
      ASSERT_EQ(got[static_cast<size_t>(i)], i) << "producer " << p;
  }
  EXPECT_GT(frames, 0);
}

TEST_F(ThreadDispatcherTest, AFailingActionIsLoggedAndTheRestStillRun) {
  std::vector<int> ran;
  ThreadDispatcher::Enqueue([&] { ran.push_back(1); });
  // The exception is caught around this one action and its message is logged, so the action queued
  // after it still runs.
  ThreadDispatcher::Enqueue([] { throw std::runtime_error("banner callback broke"); });
  ThreadDispatcher::Enqueue({});  // an unset action is skipped
  ThreadDispatcher::Enqueue([&] { ran.push_back(3); });
  tw_.Tick();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_TRUE(tw_.Log().Contains("Dispatcher : banner callback broke"));
}

TEST_F(ThreadDispatcherTest, AnActionEnqueuedByAnActionRunsInTheSameDrain) {
  std::vector<int> ran;
  ThreadDispatcher::Enqueue([&] {
    ran.push_back(1);
    ThreadDispatcher::Enqueue([&] { ran.push_back(2); });  // re-entrant lock: no deadlock
  });
  // A single direct drain, so the nested action cannot be picked up by a later frame instead.
  ThreadDispatcher::DrainQueue();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(ThreadDispatcherTest, OneKeptDispatcherObjectPerWorld) {
  // The fixture has already initialized this world, so this second call must not add another
  // object.
  ThreadDispatcher::Initialize();
  EXPECT_EQ(tw_.world().FindObjectsOfType<ThreadDispatcher>().size(), 1u);
  EXPECT_NE(tw_.world().Find("Thread Dispatcher"), nullptr);

  // The scene's builder creates nothing, so a dispatcher found after the load can only be the one
  // that was kept.
  tw_.world().scenes().Register("Next", 0, [](engine::World&, std::string&) { return true; });
  tw_.world().scenes().LoadScene("Next");
  tw_.Tick(2);
  ASSERT_NE(tw_.world().Find("Thread Dispatcher"), nullptr);  // kept across the load
  bool ran = false;
  ThreadDispatcher::Enqueue([&] { ran = true; });
  tw_.Tick();
  EXPECT_TRUE(ran);
}

TEST(ThreadDispatcherWorldsTest, ANewWorldGetsItsOwnDispatcher) {
  {
    testing_support::TestWorld first;
    ThreadDispatcher::Initialize();
    ASSERT_TRUE(ThreadDispatcher::isInitialized());
  }
  testing_support::TestWorld second;
  ThreadDispatcher::Initialize();  // the old flag must not leave the queue undrained
  bool ran = false;
  ThreadDispatcher::Enqueue([&] { ran = true; });
  second.Tick();
  EXPECT_TRUE(ran);
}

// Two runs alive at once (a test's nested world): a callback reaches the queue of the world that
// set it up whichever world is current, a thread that knows no world reaches the dispatcher made
// last, and a world that ends takes what was waiting for it along.
TEST(ThreadDispatcherWorldsTest, ACallbackReachesTheQueueOfTheWorldThatSetItUp) {
  testing_support::TestWorld first;
  ThreadDispatcher::Initialize();
  // The handle is taken while first is the only world, and it stays tied to that queue when second
  // is created.
  const ThreadDispatcher::QueueHandle firstQueue = ThreadDispatcher::HandleOf(first.world());
  ThreadDispatcher::QueueHandle secondQueue;
  std::vector<std::string> ran;  // touched on the main thread only
  {
    testing_support::TestWorld second;
    // The answer is for the current world: second has no dispatcher yet although first does.
    ASSERT_FALSE(ThreadDispatcher::isInitialized());
    ThreadDispatcher::Initialize();
    secondQueue = ThreadDispatcher::HandleOf(second.world());
    std::thread sdk([&] {
      EXPECT_TRUE(firstQueue.Enqueue([&] { ran.push_back("first's callback"); }));
      ThreadDispatcher::Enqueue([&] { ran.push_back("no world known"); });
    });
    sdk.join();
    // Second ticks first, and only the action posted without a world appears. The one posted
    // through first's handle waits for first's own tick.
    second.Tick();
    EXPECT_EQ(ran, std::vector<std::string>{"no world known"});
    first.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"no world known", "first's callback"}));

    // Accepted while second is alive, but second does not tick again, so the action ends with it.
    EXPECT_TRUE(secondQueue.Enqueue([&] { ran.push_back("waiting as its run ended"); }));
  }
  // Cleared so that the message checked at the end can only come from the calls below.
  first.Log().Clear();
  EXPECT_FALSE(secondQueue.Enqueue([&] { ran.push_back("posted after its run ended"); }));
  // First is still running, but its dispatcher does not take over for the one made last. The
  // action is dropped and a line is logged.
  std::thread late([&] { ThreadDispatcher::Enqueue([&] { ran.push_back("no world, late"); }); });
  late.join();
  first.Tick(3);
  EXPECT_EQ(ran.size(), 2u) << ran.back();
  EXPECT_TRUE(first.Log().Contains("ThreadDispatcher.Enqueue: no running game's dispatcher"));
}

}  // namespace
