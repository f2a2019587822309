// DeadlineServer: cpp-httplib's server with each request held to a deadline. The library times
// out each read on its own, so a client that sends a byte a second would keep a worker for
// ever; here a request's headers and body must arrive whole within RequestDeadline of its first
// byte, or the connection is dropped. Replies go out with TCP_NODELAY, so a small answer is not
// held back for the client's acknowledgement.
#pragma once

#include <httplib.h>

#include <chrono>

class DeadlineServer : public httplib::Server {
 public:
  std::chrono::milliseconds RequestDeadline{10000};
  std::chrono::milliseconds IdleTimeout{5000};  // between requests of one connection
  std::chrono::milliseconds WriteTimeout{5000};

  // Called from a handler: the connection closes once this reply is sent, as it must when the
  // handler refused a body without reading it (the unread bytes are no next request).
  static void CloseAfterThisReply();

 private:
  bool process_and_close_socket(socket_t sock) override;
};
