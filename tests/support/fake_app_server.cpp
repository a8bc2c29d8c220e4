#include "tests/support/fake_app_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/codepage.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

// Where the real Content-Type of a multipart request waits while the body is read.
constexpr const char* kHeldContentType = "X-Fake-Held-Content-Type";

const char* kDefaultValidateReply =
    "<?xml version=\"1.0\"?>\r\n<response><result>true</result></response>";
const char* kDefaultProjectsReply = "<?xml version=\"1.0\"?>\r\n<projects></projects>";

struct CertificateAndKey {
  X509* pCert = nullptr;
  EVP_PKEY* pKey = nullptr;
  ~CertificateAndKey() {
    X509_free(pCert);
    EVP_PKEY_free(pKey);
  }
};

// A self-signed certificate naming 127.0.0.1, valid for a day, written to a PEM file.
void MakeCertificate(CertificateAndKey& out, const std::string& pemFile) {
  out.pKey = EVP_EC_gen("P-256");
  out.pCert = X509_new();
  if (!out.pKey || !out.pCert) throw std::runtime_error("no certificate");
  X509* x = out.pCert;
  // The field counts from zero, so 2 means X.509 version 3, which the extensions below need.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 86400);
  X509_set_pubkey(x, out.pKey);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(x, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
  // Clients check an IP address against the alternative name, not CN, and CA:TRUE lets them trust
  // this same certificate as its own issuer.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(x, ext, -1);
    X509_EXTENSION_free(ext);
  }
  if (!X509_sign(x, out.pKey, EVP_sha256())) throw std::runtime_error("unsigned certificate");
  std::FILE* fp = std::fopen(pemFile.c_str(), "wb");
  if (!fp || !PEM_write_X509(fp, x)) throw std::runtime_error("certificate not written");
  std::fclose(fp);
}

RecordedRequest Record(const httplib::Request& req, const std::string& strContext) {
  RecordedRequest rec;
  rec.strMethod = req.method;
  rec.strTarget = req.target;
  rec.strVersion = req.version;
  std::string path = req.target.substr(0, req.target.find('?'));
  const std::string prefix = strContext + std::string(kServicePrefix);
  if (path.starts_with(prefix)) rec.strService = path.substr(prefix.size());
  std::string held;
  for (const auto& [name, value] : req.headers)
    if (StrEqualNoCase(name, kHeldContentType)) held = value;
  for (const auto& [name, value] : req.headers) {
    if (StrEqualNoCase(name, kHeldContentType)) continue;
    bool bType = !held.empty() && StrEqualNoCase(name, "Content-Type");
    rec.arrHeaders.emplace_back(name, bType ? held : value);
  }
  rec.strBody = req.body;
  return rec;
}

FakeReply DefaultReply(const std::string& service) {
  FakeReply reply;
  if (service == "ValidateUser") {
    reply.strBody = kDefaultValidateReply;
    reply.arrHeaders = {{"Content-Type", "text/xml"}};
  } else if (service == "GetProjs") {
    reply.strBody = kDefaultProjectsReply;
    reply.arrHeaders = {{"Content-Type", "text/xml"}};
  } else if (service == "FlowSubmit") {
    reply.strBody = "success";
  } else {
    reply.nStatus = 404;
    reply.strBody = "not found";
  }
  return reply;
}

}  // namespace

// The first header of that name wins, in any letter case. An absent header and an empty one both
// give an empty string; HasHeader tells them apart.
std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : arrHeaders)
    if (StrEqualNoCase(key, name)) return value;
  return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
  for (const auto& header : arrHeaders)
    if (StrEqualNoCase(header.first, name)) return true;
  return false;
}

// Names are matched exactly and values returned as sent, without percent-decoding. For ?a=1&b, a
// gives 1 and b an empty string, just like a missing name.
std::string RecordedRequest::Param(std::string_view name) const {
  std::size_t q = strTarget.find('?');
  if (q == std::string::npos) return {};
  std::string_view query = std::string_view(strTarget).substr(q + 1);
  while (!query.empty()) {
    std::string_view pair = query.substr(0, query.find('&'));
    // Drops the pair and its ampersand; the last pair has none, so the length is capped. From
    // a=1&b it removes four characters, then one.
    query.remove_prefix(std::min(query.size(), pair.size() + 1));
    std::size_t eq = pair.find('=');
    if (pair.substr(0, eq) == name)
      return eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1));
  }
  return {};
}

struct FakeAppServer::Impl {
  Security security = Security::Plain;
  CertificateAndKey certificate;
  std::string strCertificateFile;
  std::unique_ptr<httplib::Server> pServer;
  std::thread thread;
  std::atomic<bool> bListenEnded{false};
  int nPort = 0;

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<RecordedRequest> arrRequests;
  std::map<std::string, Handler> handlers;
  std::string strContext;
  bool bStopping = false;

  // Waits as long as asked, or until the server stops; false once it stops.
  bool Pause(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex);
    if (wait == kForever)
      changed.wait(lock, [this] { return bStopping; });
    else
      changed.wait_for(lock, wait, [this] { return bStopping; });
    return !bStopping;
  }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    Handler handler;
    {
      std::lock_guard lock(mutex);
      rec = Record(req, strContext);
      arrRequests.push_back(rec);
      auto it = handlers.find(rec.strService);
      if (it != handlers.end() && !rec.strService.empty()) handler = it->second;
    }
    changed.notify_all();
    FakeReply reply = handler ? handler(rec) : DefaultReply(rec.strService);
    if (reply.delay.count() > 0) Pause(reply.delay);

    res.status = reply.nStatus;
    std::string contentType = "text/plain";
    for (const auto& [name, value] : reply.arrHeaders) {
      if (StrEqualNoCase(name, "Content-Type"))
        contentType = value;
      else
        res.headers.emplace(name, value);
    }
    if (reply.drip.count() > 0) {
      res.set_content_provider(reply.strBody.size(), contentType.c_str(),
                               [this, body = reply.strBody, drip = reply.drip](
                                   std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0 && !Pause(drip)) return false;
                                 sink.write(body.data() + offset, 1);
                                 return true;
                               });
      return;
    }
    if (!reply.nCutAfter) {
      res.set_content(reply.strBody, contentType.c_str());
      return;
    }
    std::size_t nCut = std::min(*reply.nCutAfter, reply.strBody.size());
    res.set_content_provider(reply.strBody.size(), contentType.c_str(),
                             [body = reply.strBody, nCut](std::size_t offset, std::size_t length,
                                                          httplib::DataSink& sink) {
                               if (offset >= nCut) return false;  // drops the connection
                               sink.write(body.data() + offset, std::min(length, nCut - offset));
                               return true;
                             });
  }
};

FakeAppServer::FakeAppServer(Security security) : m_pImpl(std::make_unique<Impl>()) {
  Impl& d = *m_pImpl;
  d.security = security;
  if (security == Security::Tls) {
    d.strCertificateFile = TempDir() + "/server-cert.pem";
    MakeCertificate(d.certificate, d.strCertificateFile);
    d.pServer = std::make_unique<httplib::SSLServer>(d.certificate.pCert, d.certificate.pKey);
  } else {
    d.pServer = std::make_unique<httplib::Server>();
  }
  httplib::Server& svr = *d.pServer;
  // One request per connection, so that stopping never waits on an idle keep-alive.
  svr.set_keep_alive_max_count(1);
  // A multipart body would be taken apart and dropped; the real type is held aside so
  // that the body is kept as sent.
  svr.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
    // The type has to change before the body is read, and the hook only hands out a const request.
    auto& request = const_cast<httplib::Request&>(req);
    for (auto& [name, value] : request.headers) {
      if (StrEqualNoCase(name, "Content-Type") && value.starts_with("multipart/")) {
        std::string held = value;
        value = "application/octet-stream";
        request.headers.emplace(kHeldContentType, held);
        break;
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  auto serve = [&d](const httplib::Request& req, httplib::Response& res) { d.Serve(req, res); };
  svr.Get(".*", serve);
  svr.Post(".*", serve);

  d.nPort = svr.bind_to_any_port("127.0.0.1");
  if (d.nPort <= 0) throw std::runtime_error("fake server: no port");
  d.thread = std::thread([&d] {
    d.pServer->listen_after_bind();
    // Also reached when listening fails, which ends the wait below that would otherwise go on
    // forever.
    d.bListenEnded = true;
  });
  // stop() is only heard once the accept loop runs.
  while (!svr.is_running() && !d.bListenEnded) std::this_thread::yield();
}

FakeAppServer::~FakeAppServer() { Stop(); }

// The flag goes up before the join, since a reply held with kForever would otherwise keep the
// thread from ending. A second call finds no thread to join, so the destructor can follow an
// explicit Stop.
void FakeAppServer::Stop() {
  Impl& d = *m_pImpl;
  {
    std::lock_guard lock(d.mutex);
    d.bStopping = true;
  }
  d.changed.notify_all();
  if (d.thread.joinable()) {
    d.pServer->stop();
    d.thread.join();
  }
}

int FakeAppServer::Port() const { return m_pImpl->nPort; }

std::string FakeAppServer::Address() const { return "127.0.0.1:" + std::to_string(Port()); }

std::string FakeAppServer::Url(std::string_view service, std::string_view query) const {
  std::string url = m_pImpl->security == Security::Tls ? "https://" : "http://";
  url += Address();
  {
    std::lock_guard lock(m_pImpl->mutex);
    url += m_pImpl->strContext;
  }
  url += kServicePrefix;
  url += service;
  if (!query.empty()) {
    url += '?';
    url += query;
  }
  return url;
}

const std::string& FakeAppServer::CertificateFile() const { return m_pImpl->strCertificateFile; }

void FakeAppServer::SetContextPath(std::string strContext) {
  std::lock_guard lock(m_pImpl->mutex);
  m_pImpl->strContext = std::move(strContext);
}

void FakeAppServer::SetReply(const std::string& service, FakeReply reply) {
  SetHandler(service, [reply](const RecordedRequest&) { return reply; });
}

void FakeAppServer::SetHandler(const std::string& service, Handler handler) {
  std::lock_guard lock(m_pImpl->mutex);
  m_pImpl->handlers[service] = std::move(handler);
}

std::vector<RecordedRequest> FakeAppServer::Requests() const {
  std::lock_guard lock(m_pImpl->mutex);
  return m_pImpl->arrRequests;
}

// n counts all requests since the start, not those after the call, and the result is false on
// timeout.
bool FakeAppServer::WaitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_pImpl->mutex);
  return m_pImpl->changed.wait_for(lock, timeout, [&] { return m_pImpl->arrRequests.size() >= n; });
}

int RefusedLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // Port zero in the address lets the system pick a free one, which getsockname then reads back.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("no loopback port");
  // Bound but never listening, and closed: a connection attempt is refused.
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace vtr::test
