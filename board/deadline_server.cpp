// The connection's loop as the library runs it (requests one after another while the client
// keeps the connection), over a stream whose reads stop at the request's deadline.
#include "board/deadline_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {
using Clock = std::chrono::steady_clock;

// Handlers run on the thread of their connection's loop, so a flag of the thread reaches it.
thread_local bool CloseAfterReply = false;

int MillisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now());
  return static_cast<int>(std::max<int64_t>(0, left.count()));
}

bool Wait(int sock, short events, int ms) {
  pollfd p{sock, events, 0};
  int n;
  do {
    n = poll(&p, 1, ms);
  } while (n < 0 && errno == EINTR);
  return n > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
}

void Address(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int got = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                       : getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (got != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int sock, std::chrono::milliseconds writeTimeout)
      : Sock_(sock), WriteTimeout_(static_cast<int>(writeTimeout.count())) {}

  // Waits up to idle for the next request to begin; its deadline runs from then.
  bool NextRequest(std::chrono::milliseconds idle, std::chrono::milliseconds deadline) {
    if (Begin_ == End_ && !Wait(Sock_, POLLIN, static_cast<int>(idle.count()))) return false;
    Deadline_ = Clock::now() + deadline;
    return true;
  }

  bool is_readable() const override {
    return Begin_ != End_ || Wait(Sock_, POLLIN, MillisecondsUntil(Deadline_));
  }
  bool is_writable() const override { return Wait(Sock_, POLLOUT, WriteTimeout_); }

  ssize_t read(char* ptr, size_t size) override {
    if (Begin_ == End_) {
      if (!Wait(Sock_, POLLIN, MillisecondsUntil(Deadline_))) return -1;
      const ssize_t n = recv(Sock_, Buffer_, sizeof Buffer_, 0);
      if (n <= 0) return n;
      Begin_ = 0;
      End_ = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, End_ - Begin_);
    std::copy(Buffer_ + Begin_, Buffer_ + Begin_ + n, ptr);
    Begin_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return send(Sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(Sock_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(Sock_, false, ip, port);
  }
  socket_t socket() const override { return Sock_; }

 private:
  int Sock_;
  int WriteTimeout_;
  Clock::time_point Deadline_ = Clock::now();
  char Buffer_[4096];
  size_t Begin_ = 0;
  size_t End_ = 0;
};
}  // namespace

void DeadlineServer::CloseAfterThisReply() {
  CloseAfterReply = true;
}

namespace {
// After a refusal the client may still be sending the body nobody reads. Closing at once would
// answer its bytes with a reset, which can destroy the refusal before the client reads it; so
// the sending side is closed first, and what still comes is read and let go, within bounds.
void DrainAndClose(int sock) {
  shutdown(sock, SHUT_WR);
  const Clock::time_point until = Clock::now() + std::chrono::seconds(2);
  char scrap[16384];
  size_t drained = 0;
  while (drained < (size_t{4} << 20) && Wait(sock, POLLIN, MillisecondsUntil(until))) {
    const ssize_t n = recv(sock, scrap, sizeof scrap, 0);
    if (n <= 0) break;
    drained += static_cast<size_t>(n);
  }
  close(sock);
}
}  // namespace

bool DeadlineServer::process_and_close_socket(socket_t sock) {
  const int on = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  DeadlineStream stream(sock, WriteTimeout);
  bool answered = false;
  bool refused = false;
  for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
    if (!stream.NextRequest(IdleTimeout, RequestDeadline)) break;
    bool closed = false;
    CloseAfterReply = false;
    answered = process_request(stream, left == 1, closed, nullptr);
    refused = CloseAfterReply;
    if (!answered || closed || refused) break;
  }
  // A request the library itself refused (a chunked body past the limit) ends as one we did.
  if (refused || !answered) {
    DrainAndClose(sock);
  } else {
    shutdown(sock, SHUT_RDWR);
    close(sock);
  }
  return answered;
}
