#pragma once
// A loopback server below HTTP, for exchanges that must be seen byte for byte: it keeps
// the exact bytes of every request it receives and answers each connection with the same
// raw bytes (an empty reply closes the connection at once), then closes it.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vtr::test {

class RawHttpServer {
 public:
  explicit RawHttpServer(std::string strReply);
  ~RawHttpServer();
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;

  int Port() const;
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(std::string_view path) const;

  // Each request as received: request line, headers and the body its Content-Length
  // announces.
  std::vector<std::string> Requests() const;
  bool WaitForRequests(std::size_t n,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};

}  // namespace vtr::test
