// Downloads against a loopback server: the good path, and every hostile answer a descriptor
// or picture server could give, each ending as a failure with words for the log.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/net/http_client.h"
#include "platform/net/http_service.h"
#include "platform/testing/test_world.h"
#include "support/loopback_http_server.h"

namespace {

using namespace std::chrono_literals;
using test_support::LoopbackHttpServer;

// Polls as the frame loop would (with a breath between frames) until the request ends.
void PollUntilDone(net::HttpClient& client, const net::HttpRequest& request,
                   std::chrono::seconds limit = 30s) {
  // The steady clock keeps the deadline right if the system time is changed. Running out of time
  // is not reported here: the function just returns, so callers check isDone() themselves.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!request.isDone() && std::chrono::steady_clock::now() < end) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
}

TEST(HttpClientTest, DownloadsABodyAndItsStatus) {
  LoopbackHttpServer server;
  server.Serve("/d.json", R"({"Version": 1})", "application/json");
  net::HttpClient client;
  auto request = client.Get(server.Url("/d.json"));
  EXPECT_FALSE(request->isDone());  // nothing happens before a poll
  PollUntilDone(client, *request);
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->result().ok) << request->result().error;
  EXPECT_EQ(request->result().status, 200);
  EXPECT_EQ(request->result().body, R"({"Version": 1})");
  // A finished request no longer counts as active, even though its handle is still held here.
  EXPECT_EQ(client.ActiveCount(), 0u);
}

// One bad server answer: setUp scripts the server, path and options shape the request, and the
// rest says how the failure must look.
struct HostileCase {
  std::string name;
  std::function<void(LoopbackHttpServer&)> setUp;
  std::string path;
  net::HttpOptions options;
  std::string errorHas;  // a fragment of the error text the log gets
  // Left at 0 where the failure is not about a status, and the test then skips that check.
  long status = 0;       // the HTTP status seen, when one came
};

// 64 * 1024 is the 65536 that the expected error text in the table names, so the two have to
// change together.
net::HttpOptions SmallCap() {
  net::HttpOptions o;
  o.maxBytes = 64 * 1024;
  return o;
}
// Gives up on a transfer that stays below 1000 bytes per second for one second, which ends the
// slow case long before the 30 seconds PollUntilDone would wait.
net::HttpOptions ImpatientWithSlowServers() {
  net::HttpOptions o;
  o.lowSpeedBytesPerSecond = 1000;
  o.lowSpeedTime = 1s;
  return o;
}

class HostileServerTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileServerTest, FailsWithAReasonAndNoBody) {
  const HostileCase& c = GetParam();
  // Declared before the client and the request, so it is destroyed after them and is still there
  // while they shut down.
  LoopbackHttpServer server;
  c.setUp(server);
  net::HttpClient client;
  auto request = client.Get(server.Url(c.path), c.options);
  PollUntilDone(client, *request);
  ASSERT_TRUE(request->isDone());
  const net::HttpResult& r = request->result();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << "error was: " << r.error;
  // Holds for the 404 and 500 cases too, whose servers do send a page, and for the transfers that
  // break off partway.
  EXPECT_TRUE(r.body.empty());
  if (c.status != 0) {
    EXPECT_EQ(r.status, c.status);
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
}

// The two cases over the cap expect the same words but reach them differently: a chunked answer
// announces no total length, so its size shows only as data arrives, while the other declares
// 102400 bytes up front. The redirect cases to file and ftp start from an ordinary http address,
// so the check on the first address alone would not stop them.
INSTANTIATE_TEST_SUITE_P(
    Answers, HostileServerTest,
    ::testing::Values(
        HostileCase{"RedirectLoop", [](LoopbackHttpServer& s) { s.Redirect("/loop", "/loop"); }, "/loop", {},
                    "redirect"},
        HostileCase{"RedirectToALocalFile",
                    [](LoopbackHttpServer& s) { s.Redirect("/evil", "file:///etc/passwd"); }, "/evil", {},
                    "file"},
        HostileCase{"RedirectToAnotherProtocol",
                    [](LoopbackHttpServer& s) { s.Redirect("/ftp", "ftp://127.0.0.1/x"); }, "/ftp", {},
                    "ftp"},
        HostileCase{"ChunkedBodyOverTheCap",
                    [](LoopbackHttpServer& s) { s.Chunked("/big", 10 * 1024 * 1024); }, "/big", SmallCap(),
                    "larger than the 65536 bytes"},
        HostileCase{"DeclaredLengthOverTheCap",
                    [](LoopbackHttpServer& s) { s.Serve("/big", std::string(100 * 1024, 'x')); }, "/big",
                    SmallCap(), "larger than the 65536 bytes"},
        HostileCase{"SlowDrip", [](LoopbackHttpServer& s) { s.Drip("/drip", 100000, 50ms); }, "/drip",
                    ImpatientWithSlowServers(), "too slow"},
        HostileCase{"NotFoundWithAnHtmlPage",
                    [](LoopbackHttpServer& s) {
                      s.Serve("/gone", "<html>not found</html>", "text/html", 404);
                    },
                    "/gone", {}, "HTTP 404", 404},
        HostileCase{"ServerErrorWithAnHtmlPage",
                    [](LoopbackHttpServer& s) { s.Serve("/err", "<html>oops</html>", "text/html", 500); },
                    "/err", {}, "HTTP 500", 500},
        HostileCase{"ClosedMidBody", [](LoopbackHttpServer& s) { s.CloseMidBody("/cut", 10000, 100); },
                    "/cut", {}, "closed"}),
    [](const auto& p) { return p.param.name; });

TEST(HttpClientTest, ARedirectLoopStopsAtTheLimit) {
  LoopbackHttpServer server;
  server.Redirect("/loop", "/loop");
  net::HttpClient client;
  net::HttpOptions options;
  // The path redirects to itself, so only this limit ends the chain: one request plus three
  // followed redirects give four hits.
  options.maxRedirects = 3;
  auto request = client.Get(server.Url("/loop"), options);
  PollUntilDone(client, *request);
  EXPECT_FALSE(request->result().ok);
  EXPECT_EQ(server.Hits("/loop"), 4);  // the request and three redirects
}

TEST(HttpClientTest, OnlyWebAddressesAreOpened) {
  net::HttpClient client;
  // Besides other schemes, the list has an empty text, a scheme with no host and a bare path.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "", "http://",
                          "/etc/passwd", "data:text/plain,hi"}) {
    auto request = client.Get(url);
    EXPECT_TRUE(request->isDone()) << url;  // refused at once, before any poll
    EXPECT_FALSE(request->result().ok) << url;
    EXPECT_FALSE(request->result().error.empty()) << url;
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
  // The scheme is recognised whatever its letter case.
  EXPECT_TRUE(net::IsHttpUrl("HTTPS://127.0.0.1/a"));
}

TEST(HttpClientTest, NobodyListeningIsAFailure) {
  int port = 0;
  {
    // Lives just long enough to be given a port. Once the scope closes, that port has no server
    // behind it, and the request below goes there.
    LoopbackHttpServer gone;
    port = gone.port();
  }
  net::HttpClient client;
  auto request = client.Get("http://127.0.0.1:" + std::to_string(port) + "/x");
  PollUntilDone(client, *request);
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->result().ok);
  EXPECT_FALSE(request->result().error.empty());
}

TEST(HttpClientTest, DroppingARequestCancelsItsTransferAndARequestMayOutliveItsClient) {
  LoopbackHttpServer server;
  // Slow enough that both transfers are still running after the five polls below.
  server.Drip("/drip", 1000, 20ms);
  // Declared outside the client's scope so that it outlives the client.
  std::unique_ptr<net::HttpRequest> survivor;
  {
    net::HttpClient client;
    auto dropped = client.Get(server.Url("/drip"));
    survivor = client.Get(server.Url("/drip"));
    for (int i = 0; i < 5; ++i) client.Poll();
    EXPECT_EQ(client.ActiveCount(), 2u);
    // Dropping the handle is the cancellation: the active count falls at once, without another
    // poll.
    dropped.reset();
    EXPECT_EQ(client.ActiveCount(), 1u);
  }
  EXPECT_TRUE(survivor->isDone());  // the client's end finished it as cancelled
  EXPECT_FALSE(survivor->result().ok);
  // Destroying the handle must also work when its client no longer exists.
  survivor.reset();
}

// A behaviour that downloads in a timed task, as the promotion handlers do.
class Downloader final : public engine::Behaviour {
  GAME_COMPONENT(Downloader)
 public:
  // Read when Fetch runs, so the test sets it after AddComponent and before the first Tick.
  std::string url;
  // Empty until the download has ended; the test's loop watches it to know when to stop ticking.
  std::optional<net::HttpResult> got;
  void Start() override { StartCoroutine(Fetch()); }

 private:
  // The request is a local of the coroutine, so its lifetime is that of the suspended task. When
  // the behaviour is destroyed and its task goes with it, the handle is dropped and the transfer
  // is cancelled. The raw pointer in the wait condition stays valid because the handle lives in
  // the same coroutine frame.
  engine::Task Fetch() {
    auto request = net::Http(world()).Get(url);
    co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
    got = request->result();
  }
};

TEST(HttpServiceTest, ATimedTaskWaitsOnARequestAndItsOwnersEndCancelsIt) {
  LoopbackHttpServer server;
  server.Serve("/a", "abc");
  server.Drip("/slow", 1000, 20ms);
  testing_support::TestWorld tw;
  auto& fast = tw.MakeObject("Fast").AddComponent<Downloader>();
  fast.url = server.Url("/a");
  auto& slow = tw.MakeObject("Slow").AddComponent<Downloader>();
  slow.url = server.Url("/slow");
  const auto end = std::chrono::steady_clock::now() + 20s;
  // Ticks the world so that tasks and transfers advance; the deadline keeps a stuck download from
  // hanging the test.
  while (!fast.got && std::chrono::steady_clock::now() < end) {
    tw.Tick();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(fast.got.has_value());
  EXPECT_EQ(fast.got->body, "abc");
  // The fast request has ended and the slow one is still running, so exactly one is left to be
  // cancelled below.
  EXPECT_EQ(net::Http(tw.world()).ActiveCount(), 1u);
  tw.world().Destroy(slow.gameObject());
  tw.Tick();
  EXPECT_EQ(net::Http(tw.world()).ActiveCount(), 0u);
}

}  // namespace
