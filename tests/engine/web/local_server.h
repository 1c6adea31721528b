#pragma once
// An HTTP server on 127.0.0.1 for the web tests, on a port the system picks. Routes:
//   GET  /hello          -> 200 "hello"
//   POST /echo           -> 200 "<Content-Type>|<X-Game>|<body>"
//   GET  /status/N       -> N "status N"
//   GET  /item/N         -> 200 "item N"
//   GET  /query?v=...    -> 200 the decoded value of v
//   GET  /big            -> 200 with 2048 bytes
//   GET  /to-file        -> 302 to file:///etc/passwd
//   POST /moved/N        -> N (a redirect status) to /echo
//   GET  /inflating      -> 200, "Content-Encoding: gzip", 64 MB of zeros compressed to ~64 KB
//   GET  /held           -> blocks until Release(), then 200 "released"

#include <httplib.h>
#include <zlib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

class LocalServer {
 public:
  LocalServer() {
    AddRoutes();
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so wait for it before anything can stop.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LocalServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  /// Lets every request held at /held answer.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    releasedChanged_.notify_all();
  }

 private:
  void AddRoutes() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Game") +
                          "|" + req.body,
                      "text/plain");
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1].str());
      res.set_content("status " + req.matches[1].str(), "text/plain");
    });
    server_.Get(R"(/item/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("item " + req.matches[1].str(), "text/plain");
    });
    server_.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("v"), "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(2048, 'x'), "text/plain");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.Post(R"(/moved/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect("/echo", std::stoi(req.matches[1].str()));
    });
    server_.Get("/to-elsewhere", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://192.0.2.1/");  // a documentation address, never a real peer
    });
    server_.Get("/inflating", [this](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(InflatingBody(), "application/octet-stream");
    });
    server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      releasedChanged_.wait(lock, [this] { return released_; });
      res.set_content("released", "text/plain");
    });
  }

  static constexpr std::size_t kInflatedBytes = 64u << 20;

 public:
  /// The compressed body /inflating sends.
  static const std::string& InflatingBody() {
    static const std::string body = GzipOfZeros(kInflatedBytes);
    return body;
  }

 private:
  static std::string GzipOfZeros(std::size_t size) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // 15 + 16: gzip wrapper
    const std::string zeros(1u << 20, '\0');
    std::string out;
    char chunk[1 << 16];
    for (std::size_t fed = 0; fed < size; fed += zeros.size()) {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
      z.avail_in = static_cast<uInt>(zeros.size());
      const int flush = fed + zeros.size() >= size ? Z_FINISH : Z_NO_FLUSH;
      do {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        deflate(&z, flush);
        out.append(chunk, sizeof chunk - z.avail_out);
      } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable releasedChanged_;
  bool released_ = false;
};

}  // namespace engine::testing
