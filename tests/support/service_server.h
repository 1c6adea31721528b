#pragma once
// A stand-in for the publisher's web service on 127.0.0.1 (a port the system picks), for the
// services' tests. It records every request it receives and answers by route:
//   POST /v6/analytics/session   -> 200 "{}"  (the body is recorded)
//   GET  /v6/ads/<action>        -> the answer set for <action> (default 200 "{}")
//   GET  /files/<name>           -> the bytes set for <name>, else 404
// An answer can be held until Release(), to stand for a slow service.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvane::GameUtils::testing {

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string query;  // raw, without the "?"
  std::string contentType;
  std::string body;
};

struct CannedAnswer {
  int status = 200;
  std::string body = "{}";
  bool held = false;
};

class ServiceServer {
 public:
  ServiceServer() {
    server_.Post("/v6/analytics/session", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content("{}", "application/json");
    });
    server_.Get(R"(/v6/ads/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      Answer(AnswerFor(req.matches[1].str()), res);
    });
    server_.Get(R"(/files/([\w.]+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::lock_guard lock(mutex_);
      const auto it = files_.find(req.matches[1].str());
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~ServiceServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  ServiceServer(const ServiceServer&) = delete;
  ServiceServer& operator=(const ServiceServer&) = delete;

  /// "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void SetAnswer(const std::string& action, CannedAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[action] = std::move(answer);
  }
  void SetFile(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(bytes);
  }
  /// Lets every held answer go.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

  std::vector<ReceivedRequest> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  /// Requests received whose path is `path`.
  std::vector<ReceivedRequest> ReceivedAt(const std::string& path) const {
    std::vector<ReceivedRequest> out;
    for (const ReceivedRequest& r : Received())
      if (r.path == path) out.push_back(r);
    return out;
  }

 private:
  void Record(const httplib::Request& req) {
    std::string query;
    if (const auto q = req.target.find('?'); q != std::string::npos) query = req.target.substr(q + 1);
    {
      std::lock_guard lock(mutex_);
      received_.push_back({req.method, req.path, query, req.get_header_value("Content-Type"), req.body});
    }
    changed_.notify_all();
  }
  CannedAnswer AnswerFor(const std::string& action) {
    std::lock_guard lock(mutex_);
    const auto it = answers_.find(action);
    return it == answers_.end() ? CannedAnswer{} : it->second;
  }
  void Answer(const CannedAnswer& answer, httplib::Response& res) {
    if (answer.held) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return released_; });
    }
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ReceivedRequest> received_;
  std::map<std::string, CannedAnswer> answers_;
  std::map<std::string, std::string> files_;
  bool released_ = false;
};

}  // namespace Orvane::GameUtils::testing
