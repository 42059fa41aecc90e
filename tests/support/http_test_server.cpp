// The test HTTP server on POSIX sockets: one thread accepts, one thread serves each connection.
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <system_error>

namespace tiga {

namespace {

// One thread accepts connections and starts a thread for each, which reads one request head, looks
// up the reply for its path, waits out the reply's delay, sends it and closes the connection. One
// mutex guards what the test's thread and the server's threads share: routes, request counts, open
// connections and the stop flag. Stopping sets the flag and shuts the open sockets down, so that
// blocked reads, delays and sends end and the threads can be joined.
constexpr size_t kMostHeadBytes = 64 * 1024;

[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// A socket bound to 127.0.0.1 on a port the system picks; its port number goes to `port`.
int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throwErrno("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // close() may change errno, so the cause is kept before the socket is released.
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int connection, std::string_view data) {
    while (!data.empty()) {
        // With MSG_NOSIGNAL a client that hung up gives an error here; a SIGPIPE would end the
        // whole test process.
        const ssize_t sent = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        // send() may take only part of the data; the next round sends the rest.
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The request's head, "" when the bytes are not HTTP at all (a TLS greeting, say), nothing when the
// client went away first.
std::optional<std::string> readHead(int connection) {
    std::string head;
    char chunk[4096];
    // The blank line can be split between two reads, so everything read so far is searched, not
    // just the last chunk.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        head.append(chunk, static_cast<size_t>(got));
        // Checked before the loop looks for the blank line again, so a complete head above 64 KiB
        // is turned down too.
        if (!isLetter(head.front()) || head.size() > kMostHeadBytes) return std::string();
    }
    return head;
}

// "GET /a/b?x=1 HTTP/1.1" gives "/a/b".
std::string pathOf(const std::string& head) {
    const size_t begin = head.find(' ');
    if (begin == std::string::npos) return {};
    // A query, the space before the version or the end of the line closes the path: "GET /a"
    // followed by a line break gives "/a".
    const size_t end = head.find_first_of(" ?\r", begin + 1);
    return head.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
}

HttpTestServer::Reply notFound() {
    HttpTestServer::Reply reply;
    reply.status = 404;
    reply.reason = "Not Found";
    reply.body = "<html><body><h1>404 Not Found</h1></body></html>";
    reply.headers = {{"Content-Type", "text/html"}};
    return reply;
}

HttpTestServer::Reply badRequest() {
    HttpTestServer::Reply reply;
    reply.status = 400;
    reply.reason = "Bad Request";
    reply.body = "not HTTP";
    return reply;
}

std::string headOf(const HttpTestServer::Reply& reply) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    head += "Connection: close\r\n";
    if (reply.sendContentLength) {
        // The same choice as in send(): a bodyBytes above 0 wins over `body`. Without this header
        // the client learns where the body ends from the closing of the connection.
        const size_t length = reply.bodyBytes > 0 ? reply.bodyBytes : reply.body.size();
        head += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    return head + "\r\n";
}

}  // namespace

HttpTestServer::HttpTestServer() {
    listener_ = bindLoopback(port_);
    if (::listen(listener_, 64) != 0) {
        ::close(listener_);
        throwErrno("listen");
    }
    acceptor_ = std::thread(&HttpTestServer::acceptLoop, this);
}

HttpTestServer::~HttpTestServer() {
    {
        // Setting the flag under the mutex keeps waitUnlessStopped() from missing the wake-up
        // between testing the flag and going to sleep.
        std::lock_guard lock(mutex_);
        stopped_ = true;
        for (int connection : open_) ::shutdown(connection, SHUT_RDWR);
    }
    stopping_.notify_all();
    // On Linux this wakes the blocked accept() with an error.
    ::shutdown(listener_, SHUT_RDWR);
    // The acceptor goes first because it is the thread that adds to servers_; after that the list
    // stands still. The mutex must not be held during these joins, since each serving thread takes
    // it in forget().
    acceptor_.join();
    for (std::thread& server : servers_) server.join();
    ::close(listener_);
}

void HttpTestServer::route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string HttpTestServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int HttpTestServer::requests(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

// The port is bound and given back without a listen(), so connecting to it is refused as long as
// nobody else has taken it.
int HttpTestServer::refusedPort() {
    int port = 0;
    ::close(bindLoopback(port));
    return port;
}

void HttpTestServer::acceptLoop() {
    for (;;) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        // An interrupted call, or a client that left before it was accepted, is no reason to stop
        // accepting.
        if (connection < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
        if (connection < 0) return;
        // Checked under the lock the destructor takes, so a connection is either shut down by it or never served.
        std::lock_guard lock(mutex_);
        if (stopped_) {
            ::close(connection);
            return;
        }
        // Listed before its thread starts, so forget() finds it there.
        open_.push_back(connection);
        servers_.emplace_back(&HttpTestServer::serve, this, connection);
    }
}

void HttpTestServer::serve(int connection) {
    // A client that left early gets no reply, and bytes that are not HTTP get the 400 without
    // being counted as a request.
    if (const std::optional<std::string> head = readHead(connection)) {
        const Reply reply = head->empty() ? badRequest() : replyFor(pathOf(*head));
        if (waitUnlessStopped(reply.delaySeconds)) send(connection, reply);
    }
    forget(connection);
}

HttpTestServer::Reply HttpTestServer::replyFor(const std::string& path) {
    // The reply is copied out under the lock, so a later route() cannot change it while it is
    // delayed or sent. Paths without a route are counted as well.
    std::lock_guard lock(mutex_);
    ++requests_[path];
    auto it = routes_.find(path);
    return it == routes_.end() ? notFound() : it->second;
}

// False when the server stopped first.
bool HttpTestServer::waitUnlessStopped(double seconds) {
    std::unique_lock lock(mutex_);
    // The flag is tested before any sleep, so a delay of 0 returns at once, and tested again at
    // each wake-up.
    stopping_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopped_; });
    return !stopped_;
}

void HttpTestServer::send(int connection, const Reply& reply) {
    if (!sendAll(connection, headOf(reply))) return;
    if (reply.bodyBytes == 0) {
        sendAll(connection, reply.body);
        return;
    }
    const std::string filler(16 * 1024, 'x');
    // The filler goes out in pieces, so a large body is never held in memory: 40,000 bytes are
    // sent as 16,384, 16,384 and 7,232.
    for (size_t left = reply.bodyBytes; left > 0;) {
        const size_t bytes = std::min(left, filler.size());
        if (!sendAll(connection, std::string_view(filler).substr(0, bytes))) return;
        left -= bytes;
    }
}

// Closed under the lock, so the destructor never shuts down a number the system has handed out again.
void HttpTestServer::forget(int connection) {
    std::lock_guard lock(mutex_);
    open_.erase(std::remove(open_.begin(), open_.end(), connection), open_.end());
    ::close(connection);
}

}  // namespace tiga
