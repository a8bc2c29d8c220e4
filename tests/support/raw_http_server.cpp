/*
 * Runs one background thread that takes connections one at a time: it reads a request, records it,
 * sends the fixed reply and closes the connection. The constructor opens the listening socket and
 * starts the thread; the destructor wakes it through a pipe and joins it. The mutex guards the
 * request list, which the thread fills and the test's calls read; the reply and the descriptors
 * need no lock because they are set before the thread starts.
 */
#include "tests/support/raw_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vtr::test {
namespace {

// The announced body length of a request whose header block is complete; 0 when none.
std::size_t AnnouncedLength(std::string_view header) {
  // The leading line break ties a match to the start of a header line, never to the request line
  // or the middle of another name. For "\r\nContent-Length: 12\r\n" strtoul skips the space, stops
  // at the line break and gives 12.
  constexpr std::string_view kName = "\r\ncontent-length:";
  for (std::size_t i = 0; i + kName.size() <= header.size(); ++i) {
    bool bMatch = true;
    for (std::size_t k = 0; k < kName.size() && bMatch; ++k)
      bMatch = std::tolower(static_cast<unsigned char>(header[i + k])) == kName[k];
    if (bMatch)
      return std::strtoul(std::string(header.substr(i + kName.size())).c_str(), nullptr, 10);
  }
  return 0;
}

}  // namespace

struct RawHttpServer::Impl {
  std::string strReply;
  int nListen = -1;
  int arrWake[2] = {-1, -1};
  int nPort = 0;
  std::thread thread;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<std::string> arrRequests;

  // Waits for the socket to be readable; false when the server is stopping.
  bool WaitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {arrWake[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) <= 0) return false;
    return !(fds[1].revents & POLLIN);
  }

  std::string ReadRequest(int fd) const {
    std::string data;
    char buf[4096];
    for (;;) {
      // The body starts at end + 4: with the blank line found at 60 and a length of 5, the request
      // is complete at 69 bytes. A closed connection, an error or a stop returns whatever has
      // arrived.
      std::size_t end = data.find("\r\n\r\n");
      if (end != std::string::npos &&
          data.size() >= end + 4 + AnnouncedLength(std::string_view(data).substr(0, end + 2)))
        return data;
      if (!WaitReadable(fd)) return data;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return data;
      data.append(buf, static_cast<std::size_t>(n));
    }
  }

  void Run() {
    while (WaitReadable(nListen)) {
      int fd = ::accept(nListen, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request = ReadRequest(fd);
      {
        // Recorded before the reply goes out, so a client that has read any of it finds its
        // request already listed.
        std::lock_guard lock(mutex);
        arrRequests.push_back(std::move(request));
      }
      changed.notify_all();
      std::size_t sent = 0;
      while (sent < strReply.size()) {
        ssize_t n = ::send(fd, strReply.data() + sent, strReply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(fd);
    }
  }
};

RawHttpServer::RawHttpServer(std::string strReply) : m_pImpl(std::make_unique<Impl>()) {
  Impl& d = *m_pImpl;
  d.strReply = std::move(strReply);
  // The port stays 0, so the system picks a free one and getsockname reports it.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  d.nListen = ::socket(AF_INET, SOCK_STREAM, 0);
  if (d.nListen < 0 || ::bind(d.nListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(d.nListen, 16) != 0 ||
      ::getsockname(d.nListen, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      ::pipe(d.arrWake) != 0)
    throw std::runtime_error("raw server: no port");
  d.nPort = ntohs(addr.sin_port);
  d.thread = std::thread([&d] { d.Run(); });
}

RawHttpServer::~RawHttpServer() {
  Impl& d = *m_pImpl;
  char c = 0;
  // The byte is never read, so the pipe stays readable and each later wait of the thread ends too;
  // the descriptors are closed only after the join.
  if (::write(d.arrWake[1], &c, 1) != 1) std::abort();
  d.thread.join();
  ::close(d.nListen);
  ::close(d.arrWake[0]);
  ::close(d.arrWake[1]);
}

int RawHttpServer::Port() const { return m_pImpl->nPort; }

std::string RawHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(Port()) + std::string(path);
}

std::vector<std::string> RawHttpServer::Requests() const {
  std::lock_guard lock(m_pImpl->mutex);
  return m_pImpl->arrRequests;
}

bool RawHttpServer::WaitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_pImpl->mutex);
  return m_pImpl->changed.wait_for(lock, timeout, [&] { return m_pImpl->arrRequests.size() >= n; });
}

}  // namespace vtr::test
