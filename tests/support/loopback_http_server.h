#pragma once
// An HTTP server on 127.0.0.1 for tests, benchmarks and the demo: it binds a free port chosen at
// run time (tests run side by side) and answers from a table of routes, including the hostile
// answers a download must survive (redirect loops, endless chunked bodies, a slow drip, a
// connection closed mid-body).
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace test_support {

class LoopbackHttpServer {
 public:
  /// Starts serving at once; throws when no port could be bound.
  LoopbackHttpServer();
  /// Stops the server and waits for its threads.
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  [[nodiscard]] int port() const;
  /// "http://127.0.0.1:<port>" followed by `path` (which starts with '/').
  [[nodiscard]] std::string Url(std::string_view path) const;

  /// `path` answers `status` with `body` (replacing what it answered before).
  void Serve(std::string path, std::string body, std::string contentType = "application/octet-stream",
             int status = 200);
  /// `path` redirects (302) to `location`.
  void Redirect(std::string path, std::string location);
  /// `path` answers a chunked body of `totalBytes` in chunks of `chunkBytes` (no length given).
  void Chunked(std::string path, size_t totalBytes, size_t chunkBytes = 16 * 1024);
  /// `path` sends `bytes` bytes one at a time, `interval` apart.
  void Drip(std::string path, size_t bytes, std::chrono::milliseconds interval);
  /// `path` declares `declaredBytes` and closes the connection after `sentBytes`.
  void CloseMidBody(std::string path, size_t declaredBytes, size_t sentBytes);
  /// Every answer from now on lets pages of `origin` ("http://127.0.0.1:8000", or "*") read it
  /// (Access-Control-Allow-Origin), as a server meant for the browser game does.
  void AllowOrigin(std::string origin);
  /// How many requests reached `path`.
  [[nodiscard]] int Hits(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace test_support
