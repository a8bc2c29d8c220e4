#pragma once
// A stand-in for the application server, on 127.0.0.1 with a port the system picks. It
// serves the four designer services with the replies each test scripts, and records
// every request it receives, in order of arrival.
//
// Until a test scripts them, the services answer 200 with: ValidateUser a document whose
// result is "true", GetProjs an empty project list, FlowSubmit "success"; FetchProject
// and every other path answer 404.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vtr::test {

inline constexpr std::string_view kServicePrefix = "/servlet/com.tesk.quorbine.designer.";

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Waits until the server stops: a server that never answers.
inline constexpr std::chrono::milliseconds kForever = std::chrono::milliseconds::max();

struct FakeReply {
  int nStatus = 200;
  HeaderList arrHeaders;  // "Content-Type" here replaces the default "text/plain"
  std::string strBody;
  std::chrono::milliseconds delay{0};  // before the reply goes out
  // Cut the connection after the header and this many body bytes (the header still
  // announces the whole body).
  std::optional<std::size_t> nCutAfter;
  // Send the body one byte at a time, this long apart: a server that is never silent
  // for long and never done.
  std::chrono::milliseconds drip{0};

  // For scripting in one expression: FakeReply().Status(500).Body("no").
  FakeReply& Status(int n) {
    nStatus = n;
    return *this;
  }
  FakeReply& Header(std::string name, std::string value) {
    arrHeaders.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  FakeReply& Body(std::string bytes) {
    strBody = std::move(bytes);
    return *this;
  }
  FakeReply& Delay(std::chrono::milliseconds wait) {
    delay = wait;
    return *this;
  }
  FakeReply& CutAfter(std::size_t n) {
    nCutAfter = n;
    return *this;
  }
  FakeReply& Drip(std::chrono::milliseconds interval) {
    drip = interval;
    return *this;
  }
};

struct RecordedRequest {
  std::string strMethod;
  std::string strTarget;   // exactly as on the request line, query included
  std::string strVersion;  // "HTTP/1.0"
  std::string strService;  // "FlowSubmit" and so on; empty outside the services' path
  HeaderList arrHeaders;   // names as sent, sorted by name without regard to case
  std::string strBody;     // exact bytes, multipart bodies included

  // The first value of a header (name without regard to case); empty when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // A query parameter's value exactly as sent (no decoding); empty when absent.
  std::string Param(std::string_view name) const;
};

class FakeAppServer {
 public:
  enum class Security { Plain, Tls };
  using Handler = std::function<FakeReply(const RecordedRequest&)>;

  // Tls serves with a self-signed certificate for 127.0.0.1 made for this server.
  explicit FakeAppServer(Security security = Security::Plain);
  ~FakeAppServer();
  FakeAppServer(const FakeAppServer&) = delete;
  FakeAppServer& operator=(const FakeAppServer&) = delete;

  int Port() const;
  // "127.0.0.1:<port>": the server text a user types.
  std::string Address() const;
  // "http://127.0.0.1:<port><context>/servlet/com.tesk.quorbine.designer.<service>",
  // "https" for Tls, with "?<query>" when a query is given.
  std::string Url(std::string_view service, std::string_view query = {}) const;

  // Serves the services under a context path such as "/ctx" only, matched with regard to
  // case as a servlet container does; any other path answers 404.
  void SetContextPath(std::string strContext);
  // Tls: the PEM file of the server's certificate, for a client that should trust it.
  const std::string& CertificateFile() const;

  // The reply to every later request for the service ("FlowSubmit"...).
  void SetReply(const std::string& service, FakeReply reply);
  // A reply made for each request; runs on the server's thread.
  void SetHandler(const std::string& service, Handler handler);

  std::vector<RecordedRequest> Requests() const;
  // True once at least n requests have arrived; false when the time runs out first.
  bool WaitForRequests(std::size_t n,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

  // Ends delayed replies at once and closes the port. The destructor calls it.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};

// A loopback port where nothing listens, so that connecting to it is refused.
int RefusedLoopbackPort();

}  // namespace vtr::test
