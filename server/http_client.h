#pragma once
// The program's synchronous HTTP client: one object per exchange, created on the heap by
// its user and deleted after use. Requests go out as HTTP/1.0 with the bytes given here;
// "https" URLs get TLS with certificate verification.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GenericHTTPClient {
 public:
  // Request method codes.
  enum { kRequestGet = 1, kRequestPost = 2, kRequestPostMultipart = 3 };

  // What ReadOnce found: a piece of the body, the body's proper end, or a failure (a cut
  // transfer, an abandoned request, no open request).
  enum class ReadStatus { Piece, End, Failed };

  enum { kArgumentPlain = 1, kArgumentFile = 2 };
  struct PostArgument {
    std::string strName;
    std::string strValue;  // the text, or for a file argument the file's path
    int nType = kArgumentPlain;
    // A file argument's bytes when the request holds them; null: read from the path.
    std::shared_ptr<const std::string> pBytes;
  };

  static constexpr std::size_t kMaxArgumentName = 255;
  static constexpr std::size_t kMaxArgumentValue = 1023;
  static constexpr std::size_t kMaxUrlPart = 1023;
  static constexpr std::size_t kMaxFormBody = 1023;
  // A full request keeps at most this much of the reply body; the rest is not read.
  static constexpr std::size_t kMaxBody = 99999;
  // A reply header block larger than this fails the request.
  static constexpr std::size_t kMaxHeader = 100000;

  static constexpr const char* kDownloadAgent = "VANTREL(0.9/;p)";
  static constexpr const char* kBoundary = "--MULTI-PARTS-FORM-DATA-BOUNDARY";
  static constexpr const char* kDefaultContentType = "application/octet-stream";

  GenericHTTPClient();
  // Releases whatever the caller left open.
  virtual ~GenericHTTPClient();
  GenericHTTPClient(const GenericHTTPClient&) = delete;
  GenericHTTPClient& operator=(const GenericHTTPClient&) = delete;

  // False, and nothing added, when the name or value is longer than its limit.
  bool AddPostArgument(const std::string& strName, const std::string& strValue, bool bFile);
  // A file argument whose bytes the request holds, so that no file need exist: the part
  // header names them strFileName. False, and nothing added, as for AddPostArgument.
  bool AddPostFileBytes(const std::string& strName, const std::string& strFileName,
                        std::string strBytes);
  void ClearPostArguments();
  const std::vector<PostArgument>& PostArguments() const { return m_arrArguments; }

  // True when the authority of an address or URL holds user information ("user:password@"):
  // an "@", typed or escaped as "%40", between the scheme's "//" (or the slashes the text
  // begins with) and the first "/" after it. Such an address is never used nor kept.
  static bool HoldsUserInfo(std::string_view strAddress);

  // Splits a URL into protocol, host, port and path (query included). Without a port the
  // port is 443 for "https" (any case) and 80 otherwise; "host:" gives port 0, which
  // connects to that default. False when a part is longer than kMaxUrlPart, the port
  // is beyond 65535, or the URL holds user information (HoldsUserInfo).
  static bool ParseURL(const std::string& strURL, std::string& strProtocol, std::string& strAddress,
                       int& nPort, std::string& strPath);

  // Prepares the transfer to a host; nothing touches the network until a request is
  // sent. TLS when the protocol is "https" in any case. False for a host or port that
  // cannot be a server's.
  bool Connect(const std::string& strProtocol, const std::string& strServer,
               const std::string& strAgent, int nPort, const std::string& strUser = "",
               const std::string& strPassword = "");
  // Closes the transfer and its connection; always true.
  bool Close();

  // Sends the request for the path (sent exactly as given; empty means "/") and waits
  // for the reply's header. 2 form POST, 3 multipart POST, any other code GET.
  bool SendRequest(const std::string& strPath, int nMethod);

  // The whole exchange: parse, connect, send, read header and body, close. True only
  // when every step succeeded and the body is not empty.
  bool Request(const std::string& strURL, int nMethod, const std::string& strAgent);
  // GET with the download agent; returns once the header is in, with the body unread
  // for ReadOnce and the transfer open until Close.
  bool RequestHeaders(const std::string& strURL);
  // Fills the buffer with the next piece of the body, as full as the body allows.
  ReadStatus ReadOnce(char* pBuffer, std::size_t nSize, std::size_t& nRead);

  // The raw header of the last reply as received: status line, header lines, empty line.
  const std::string& GetResponseHeader() const { return m_strHeader; }
  const std::string& GetResponseBody() const { return m_strBody; }
  // True when the last full request stopped reading at kMaxBody.
  bool IsBodyCut() const { return m_bBodyCut; }
  // A CURLcode for the last failure, 0 when none.
  int GetLastError() const { return m_nError; }

  // A request that connects or receives nothing for this many seconds gives up, from the
  // next Connect on; 0, the default, waits as long as the server takes.
  void SetStallTimeout(int nSeconds) { m_nStallSeconds = nSeconds; }
  // A request that has not ended this long after it started gives up, however steadily
  // the server sends, from the next Connect on; 0, the default, sets no deadline.
  void SetDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

  // A file part larger than this fails the request before anything is sent; its file is
  // read no further than that and one byte. SIZE_MAX, the default, sets no limit.
  void SetMaxFileBytes(std::size_t nBytes) { m_nMaxFileBytes = nBytes; }

  // The one call another thread may make while a request runs: the transfer gives up
  // within a fraction of a second, and every later request of this client fails.
  void Abandon() { m_bAbandoned = true; }
  bool IsAbandoned() const { return m_bAbandoned; }

  // Cookies live in memory for the run and go with every later request of any client.
  static void ForgetCookies();
  // The certificates that verify servers in place of the system's store (tests).
  static void SetTrustedCertificates(const std::string& strPemFile);

  // The content type the system registers for a path's extension, else the default.
  static std::string GetContentType(const std::string& strPath);

 private:
  struct Transfer;

  bool RequestGet(const std::string& strPath);
  bool RequestPost(const std::string& strPath);
  bool RequestPostMultipart(const std::string& strPath);
  bool ReadResponse();
  bool BuildFormBody(std::string& strBody) const;
  bool BuildMultipartBody(std::string& strBody, const std::string& strBoundary) const;
  bool Start(const std::string& strPath, const std::string& strBody, bool bPost,
             const std::vector<std::string>& arrHeaders);
  bool Fail(int nError);

  std::vector<PostArgument> m_arrArguments;
  std::string m_strBody;
  std::string m_strHeader;
  bool m_bBodyCut = false;
  int m_nError = 0;
  int m_nStallSeconds = 0;
  std::chrono::milliseconds m_deadline{0};
  std::size_t m_nMaxFileBytes = SIZE_MAX;
  std::atomic<bool> m_bAbandoned{false};
  std::unique_ptr<Transfer> m_pTransfer;
};
