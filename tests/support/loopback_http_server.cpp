/*
 * Runs an httplib server on its own thread and answers GET requests from a table of handlers keyed
 * by exact path. The constructor binds a port, starts the thread and returns once the server is
 * listening, so routes can be added or replaced while it runs. Each route method wraps its
 * arguments in a handler and stores it under a mutex, which the request thread also takes to count
 * the hit and look the handler up. Paths without a route get a 404.
 */
#include "support/loopback_http_server.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace test_support {

struct LoopbackHttpServer::Impl {
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::map<std::string, Handler, std::less<>> routes;
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, int, std::less<>> hits;

  void Set(std::string path, Handler h) {
    std::lock_guard lock(mutex);
    routes[std::move(path)] = std::move(h);
  }
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>()) {
  // The request handler keeps this raw pointer, which stays valid because the destructor joins the
  // thread before impl_ is released.
  Impl* impl = impl_.get();
  impl->server.Get(R"(/.*)", [impl](const httplib::Request& req, httplib::Response& res) {
    Impl::Handler handler;
    {
      std::lock_guard lock(impl->mutex);
      // Counted before the lookup, so requests that end in a 404 count too.
      ++impl->hits[req.path];
      auto it = impl->routes.find(req.path);
      // Copied so that it runs after the lock is released, and replacing the route meanwhile
      // cannot destroy a handler in use.
      if (it != impl->routes.end()) handler = it->second;
    }
    if (handler) {
      handler(req, res);
    } else {
      res.status = 404;
      res.set_content("<html><body>Not here</body></html>", "text/html");
    }
  });
  // One request per connection: a kept-alive connection would hold the server's stop (and so
  // the end of a test) for the keep-alive timeout.
  impl->server.set_keep_alive_max_count(1);
  impl->port = impl->server.bind_to_any_port("127.0.0.1");
  if (impl->port <= 0) throw std::runtime_error("LoopbackHttpServer: cannot bind 127.0.0.1");
  // Listening blocks until the server is stopped, hence the thread; the port is already known from
  // the bind.
  impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Stopping comes first, because the join waits for the listening call to return.
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackHttpServer::port() const { return impl_->port; }

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LoopbackHttpServer::Serve(std::string path, std::string body, std::string contentType, int status) {
  impl_->Set(std::move(path), [body = std::move(body), contentType = std::move(contentType), status](
                                  const httplib::Request&, httplib::Response& res) {
    res.status = status;
    res.set_content(body, contentType.c_str());
  });
}

void LoopbackHttpServer::Redirect(std::string path, std::string location) {
  impl_->Set(std::move(path), [location = std::move(location)](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(location, 302);
  });
}

void LoopbackHttpServer::Chunked(std::string path, size_t totalBytes, size_t chunkBytes) {
  impl_->Set(std::move(path), [totalBytes, chunkBytes](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream", [totalBytes, chunkBytes](
                                                                     size_t offset, httplib::DataSink& sink) {
      if (offset >= totalBytes) {
        sink.done();
        return true;
      }
      // The last chunk is cut to what remains: 40000 bytes in chunks of 16384 go out as 16384,
      // 16384 and 7232.
      const std::string chunk(std::min(chunkBytes, totalBytes - offset), 'x');
      return sink.write(chunk.data(), chunk.size());
    });
  });
}

void LoopbackHttpServer::Drip(std::string path, size_t bytes, std::chrono::milliseconds interval) {
  impl_->Set(std::move(path), [bytes, interval](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(bytes, "application/octet-stream",
                             [interval](size_t, size_t, httplib::DataSink& sink) {
                               // The wait comes before each byte, the first included, so 10 bytes
                               // at 50 ms take about half a second.
                               std::this_thread::sleep_for(interval);
                               return sink.write("x", 1);
                             });
  });
}

void LoopbackHttpServer::CloseMidBody(std::string path, size_t declaredBytes, size_t sentBytes) {
  impl_->Set(std::move(path), [declaredBytes, sentBytes](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(declaredBytes, "application/octet-stream",
                             [sentBytes](size_t offset, size_t, httplib::DataSink& sink) {
                               // With 1000 bytes declared and 300 to send, the first call writes
                               // 300; the next arrives at offset 300 and fails, leaving the client
                               // 700 short.
                               if (offset >= sentBytes) return false;  // drops the connection
                               const std::string part(sentBytes - offset, 'x');
                               return sink.write(part.data(), part.size());
                             });
  });
}

void LoopbackHttpServer::AllowOrigin(std::string origin) {
  // This sets the whole group of default headers, so a later call replaces the earlier origin.
  impl_->server.set_default_headers({{"Access-Control-Allow-Origin", std::move(origin)}});
}

int LoopbackHttpServer::Hits(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

}  // namespace test_support
