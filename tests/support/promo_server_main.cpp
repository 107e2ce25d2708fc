// The promotion server of the demo: serves the descriptors and pictures in a folder
// (data/promo_server/ as tools/art/promo.py makes it) on 127.0.0.1 at a free port, with every
// "{base}" in a descriptor replaced by the server's own address, so the game's panels fill
// from a real download. It stops by itself after --seconds, or when stdin closes with --stdin.
// --allow-origin lets the browser game's page (its origin, or "*") read the answers; without it
// the server sends no CORS headers, as a server that never meant to serve a page.
//
//   promo_server --root data/promo_server --url-file /tmp/url --seconds 600 [--allow-origin ORIGIN]
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/loopback_http_server.h"

namespace {

volatile std::sig_atomic_t stop = 0;
void OnSignal(int) { stop = 1; }

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ContentType(const std::filesystem::path& p) {
  const std::string ext = p.extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".gif") return "image/gif";
  return "application/octet-stream";
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path root = "data/promo_server";
  std::filesystem::path urlFile;
  int seconds = 600;
  std::string allowOrigin;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "promo_server: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--root") {
      root = value();
    } else if (arg == "--url-file") {
      urlFile = value();
    } else if (arg == "--seconds") {
      seconds = std::stoi(value());
    } else if (arg == "--allow-origin") {
      allowOrigin = value();
    } else {
      std::fprintf(stderr,
                   "usage: promo_server [--root DIR] [--url-file FILE] [--seconds N] [--allow-origin ORIGIN]\n");
      return 2;
    }
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    std::fprintf(stderr, "promo_server: no folder %s to serve\n", root.c_str());
    return 1;
  }
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  test_support::LoopbackHttpServer server;
  if (!allowOrigin.empty()) server.AllowOrigin(allowOrigin);
  const std::string base = server.Url("");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
    if (!entry.is_regular_file()) continue;
    std::string body = Read(entry.path());
    if (entry.path().extension() == ".json") ReplaceAll(body, "{base}", base);
    const std::string path = "/" + std::filesystem::relative(entry.path(), root).generic_string();
    server.Serve(path, std::move(body), ContentType(entry.path()));
    ++files;
  }
  std::printf("promo_server: %d file(s) from %s at %s/ for at most %d s\n", files, root.c_str(), base.c_str(),
              seconds);
  std::fflush(stdout);
  if (!urlFile.empty()) {
    const std::filesystem::path temp = urlFile.string() + ".tmp";
    std::ofstream(temp) << base << "\n";
    std::filesystem::rename(temp, urlFile, ec);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!stop && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::printf("promo_server: stopped\n");
  return 0;
}
