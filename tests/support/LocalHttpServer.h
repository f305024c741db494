/*
 * Binds a listening socket to a free loopback port in the constructor, then one worker thread
 * polls it and handles each accepted connection to the end before accepting the next. Tests set
 * canned answers per exact request target through answer() and read back every parsed request
 * through requests(). The worker shares routes_ and requests_ with those two calls under mutex_.
 * Answers must be in place before the program sends the request, since a target with no route when
 * its request arrives gets 404. The destructor sets stop_, which every wait loop checks, and joins
 * the thread before closing the listener.
 */
#pragma once

// A web server on the loopback address for the tests of the catalogue lookup: it plays
// MusicBrainz and the Cover Art Archive with answers the test gives, one connection at a time,
// on a thread of its own (so that it answers while the test waits for a program it started).
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

struct HttpAnswer
{
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers; // besides Content-Length
    int delayMs = 0; // before the answer is sent
    bool withLength = true; // false: the body ends where the connection does
};

struct HttpRequest
{
    std::string target; // path and query as sent
    std::string userAgent;
    std::chrono::steady_clock::time_point at;
};

class LocalHttpServer
{
public:
    LocalHttpServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, and getsockname then reads back which one it
        // chose.
        address.sin_port = 0;
        socklen_t size = sizeof address;
        // A failed socket() leaves listener_ at -1, and the chain stops there, so bind is never
        // tried on it; any failure throws before the thread exists.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), size) != 0
            || ::listen(listener_, 16) != 0
            || ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            throw std::runtime_error("no loopback port for the test server");
        port_ = ntohs(address.sin_port);
        // The thread starts last, once listener_ and port_ are set, because run() polls listener_
        // at once.
        thread_ = std::thread([this] { run(); });
    }
    ~LocalHttpServer()
    {
        // The worker sees stop_ within one 50 ms poll or 10 ms sleep, so join returns soon even
        // during a long delay.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    // "http://127.0.0.1:PORT"
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The answers to a target (path and query, exactly as sent), one per request in turn; the
    // last is given again to any later request. A target without answers gets 404.
    void answer(const std::string &target, std::vector<HttpAnswer> answers)
    {
        // Replacing a route does not reset the count of earlier requests to that target, so
        // answers set after two requests start at index 2, clamped to the last.
        const std::lock_guard lock(mutex_);
        routes_[target] = std::move(answers);
    }
    std::vector<HttpRequest> requests() const
    {
        const std::lock_guard lock(mutex_);
        // A copy taken under the lock, so the test can walk it while the worker keeps appending.
        return requests_;
    }

private:
    void run()
    {
        while (!stop_) {
            pollfd poller {listener_, POLLIN, 0};
            // The 50 ms timeout bounds how long stop_ waits to be noticed; a timeout or an
            // interrupted poll just loops back.
            if (::poll(&poller, 1, 50) <= 0)
                continue;
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            // A second client waits in the backlog of 16 until this connection is answered and
            // closed, so one answer's delay also holds back the next request.
            serve(connection);
            ::close(connection);
        }
    }

    void serve(int connection)
    {
        std::string request;
        char buffer[4096];
        // Reading stops at the blank line after the headers, and a request body is never read; the
        // five-second deadline ends a client that never finishes its headers.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (request.find("\r\n\r\n") == std::string::npos && !stop_
               && std::chrono::steady_clock::now() < deadline) {
            pollfd poller {connection, POLLIN, 0};
            if (::poll(&poller, 1, 50) <= 0)
                continue;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            // Zero or an error means the client went away: the request is dropped unrecorded and
            // unanswered.
            if (got <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        HttpRequest seen;
        // Stamped when the headers are complete, before any delay, so tests can measure how far
        // apart the program sent its requests.
        seen.at = std::chrono::steady_clock::now();
        // The target is the text between the first two spaces: "GET /ws/2/discid/abc?fmt=json
        // HTTP/1.1" gives "/ws/2/discid/abc?fmt=json". A request line without two spaces is
        // dropped unrecorded.
        const std::size_t space = request.find(' ');
        const std::size_t end = request.find(' ', space + 1);
        if (space == std::string::npos || end == std::string::npos)
            return;
        seen.target = request.substr(space + 1, end - space - 1);
        // Matches only this exact spelling with one space; 14 is the length of "\r\nUser-Agent: ".
        const std::size_t agent = request.find("\r\nUser-Agent: ");
        if (agent != std::string::npos) {
            const std::size_t from = agent + 14;
            seen.userAgent = request.substr(from, request.find("\r\n", from) - from);
        }
        HttpAnswer answer;
        answer.status = 404;
        {
            const std::lock_guard lock(mutex_);
            // Counting and recording happen under one lock, so the first request to a target gets
            // answer 0; with answers {503, 200} it gets 503, and the second and every later one
            // 200.
            const auto earlier = static_cast<std::size_t>(
                std::count_if(requests_.begin(), requests_.end(),
                              [&](const HttpRequest &r) { return r.target == seen.target; }));
            requests_.push_back(seen);
            const auto route = routes_.find(seen.target);
            // An empty answer list acts like no route: 404 with an empty body.
            if (route != routes_.end() && !route->second.empty())
                answer = route->second[std::min(earlier, route->second.size() - 1)];
        }
        // The 10 ms steps let stop_ cut a delay short and round it up: 15 ms waits 20.
        for (int waited = 0; waited < answer.delayMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Only 200 gets the reason "OK"; every other status gets "Status". Connection: close is
        // what marks the body's end when withLength is false.
        std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " "
            + (answer.status == 200 ? "OK" : "Status") + "\r\nConnection: close\r\n";
        for (const auto &[name, value] : answer.headers)
            text.append(name).append(": ").append(value).append("\r\n");
        if (answer.withLength)
            text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        text += "\r\n" + answer.body;
        // send may write only part of the text, so the loop resumes after what was sent;
        // MSG_NOSIGNAL turns a hung-up client into an error return rather than SIGPIPE.
        for (std::size_t sent = 0; sent < text.size() && !stop_;) {
            const ssize_t put
                = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                return;
            sent += static_cast<std::size_t>(put);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    // Written on the test's thread and read on the worker, hence atomic.
    std::atomic<bool> stop_ {false};
    std::thread thread_;
    // Guards routes_ and requests_; mutable so requests() can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<HttpAnswer>> routes_;
    std::vector<HttpRequest> requests_;
};
