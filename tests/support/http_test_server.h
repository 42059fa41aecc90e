// A small HTTP/1.1 server on 127.0.0.1 for tests, with canned replies that can be slow, large or unlabelled.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tiga {

class HttpTestServer {
public:
    struct Reply {
        int status = 200;
        std::string reason = "OK";
        std::string body;
        double delaySeconds = 0;  // before anything is sent; cut short when the server stops
        size_t bodyBytes = 0;     // above 0: this many filler bytes are streamed in place of `body`
        bool sendContentLength = true;
        std::vector<std::pair<std::string, std::string>> headers;  // sent after the server's own
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Unknown paths get 404 "Not Found" with a small HTML body. The query is not part of the path.
    void route(const std::string& path, Reply reply);
    std::string url(std::string_view path) const;
    int port() const { return port_; }
    int requests(std::string_view path) const;

    // A port on 127.0.0.1 that nothing listened on a moment ago.
    static int refusedPort();

private:
    void acceptLoop();
    void serve(int connection);
    Reply replyFor(const std::string& path);
    bool waitUnlessStopped(double seconds);
    void send(int connection, const Reply& reply);
    void forget(int connection);

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Reply, std::less<>> routes_;
    std::map<std::string, int, std::less<>> requests_;
    std::vector<int> open_;  // connections still being served, shut down when the server stops
    std::vector<std::thread> servers_;
    std::thread acceptor_;
};

}  // namespace tiga
