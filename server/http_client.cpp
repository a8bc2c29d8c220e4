/*
 * Sends HTTP and HTTPS requests through libcurl and hands back the reply's header and body, all on
 * the calling thread. Connect prepares a Transfer without touching the network, Start sends the
 * request and waits for the complete header, and then either ReadResponse collects the whole body
 * or ReadOnce takes it in pieces. Request chains all of this and closes; RequestHeaders stops
 * after the header and leaves the connection open for ReadOnce. The libcurl callbacks fill the
 * Transfer's buffers while Run drives it. Clients share the cookie jar and the trusted certificate
 * setting in CurlGlobal, and failures leave their code in m_nError.
 */
#include "server/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>

#include "platform/codepage.h"
#include "platform/safe_file.h"
#include "server/content_type.h"

namespace {

// Process-wide libcurl state: initialised once, never torn down, so that a client on
// the upload worker never races an exit-time cleanup.
struct CurlGlobal {
  CURLSH* pShare = nullptr;
  // One mutex for each kind of data libcurl may share, indexed by the curl_lock_data value it
  // passes to the lock callbacks.
  std::mutex arrLocks[CURL_LOCK_DATA_LAST];
  // Guards strTrustedCertificates alone; the share has its own locks above.
  std::mutex mutexSettings;
  // While this is empty, Connect leaves libcurl's default trust in place.
  std::string strTrustedCertificates;
};

// The requested access is ignored, so readers take the lock exclusively too.
void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* p) {
  static_cast<CurlGlobal*>(p)->arrLocks[data].lock();
}

void UnlockShare(CURL*, curl_lock_data data, void* p) {
  static_cast<CurlGlobal*>(p)->arrLocks[data].unlock();
}

// The initialiser of a function's static runs once even when two threads come here first together,
// the second waiting for the first. So curl_global_init has finished before anyone uses the share.
CurlGlobal& Global() {
  static CurlGlobal* s_pGlobal = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* p = new CurlGlobal;
    // The cookie jar of the run: shared by every client, never written to disk.
    p->pShare = curl_share_init();
    curl_share_setopt(p->pShare, CURLSHOPT_LOCKFUNC, LockShare);
    curl_share_setopt(p->pShare, CURLSHOPT_UNLOCKFUNC, UnlockShare);
    // LockShare and UnlockShare cast this pointer back to CurlGlobal, so it must be that very
    // object.
    curl_share_setopt(p->pShare, CURLSHOPT_USERDATA, p);
    // Only cookies are shared; connections stay with each client's own multi handle.
    curl_share_setopt(p->pShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    return p;
  }();
  return *s_pGlobal;
}

// Connect pastes the host into a URL, so characters that would change its structure, such as ":",
// "/", "@" and "%", are left out. An IPv6 literal in brackets is refused as well.
bool IsHostChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// A control byte in the request target would end the request line early and let the
// rest pass for headers of the caller's choosing.
bool IsSafeTarget(const std::string& strTarget) {
  return std::none_of(strTarget.begin(), strTarget.end(), [](char ch) {
    // Where char is signed, a byte from 0x80 up would be negative and count as a control byte
    // without this cast.
    auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7F;
  });
}

}  // namespace

// One request in flight on its own connection cache. Everything libcurl-specific lives
// here; callbacks reach it through their user pointer.
struct GenericHTTPClient::Transfer {
  CURLM* pMulti = nullptr;
  CURL* pEasy = nullptr;
  // libcurl keeps only the pointer to this list, so it must live as long as the request that uses
  // it.
  curl_slist* pHeaders = nullptr;
  // Points at the client's own flag, which another thread may set; not owned.
  const std::atomic<bool>* pAbandoned = nullptr;
  std::string strBaseUrl;  // "scheme://host:port/": the target goes in verbatim
  std::string strTarget;
  // libcurl reads the POST body from here without copying it, so it must not change while the
  // request runs.
  std::string strRequestBody;

  bool bAdded = false;  // the easy handle is in the multi handle
  // Once set, Run returns at once; nResult then holds how the transfer ended.
  bool bDone = false;
  CURLcode nResult = CURLE_OK;
  std::string strHeader;
  int nStatus = 0;
  // The blank line after a final reply's header has arrived; this is what Start waits for.
  bool bHeaderDone = false;
  bool bHeaderTooLarge = false;
  // Body bytes received and not yet handed out, from nPendingStart on.
  std::string strPending;
  // ReadOnce moves this forward instead of erasing the front of strPending for each piece.
  std::size_t nPendingStart = 0;
  // Unlimited unless Request sets its cap, so a caller of ReadOnce bounds the total itself.
  std::size_t nBodyLimit = SIZE_MAX;
  // Tells ReadResponse that OnBody stopped at the limit, since libcurl reports that stop as an
  // error.
  bool bCut = false;

  std::size_t PendingSize() const { return strPending.size() - nPendingStart; }

  // The easy handle leaves the multi handle before either is cleaned up, and the header list goes
  // last because the easy handle refers to it. The null checks let a Transfer that Connect gave up
  // on halfway be destroyed too.
  ~Transfer() {
    if (bAdded) curl_multi_remove_handle(pMulti, pEasy);
    if (pEasy) curl_easy_cleanup(pEasy);
    if (pMulti) curl_multi_cleanup(pMulti);
    curl_slist_free_all(pHeaders);
  }

  // No exception may pass through libcurl: memory running out in a callback ends the
  // transfer as a failure.
  template <std::size_t (*Take)(Transfer&, std::string_view)>
  static std::size_t Guarded(char* pData, std::size_t nSize, std::size_t nItems, void* p) {
    try {
      return Take(*static_cast<Transfer*>(p), std::string_view(pData, nSize * nItems));
    } catch (const std::bad_alloc&) {
      // Any count other than the one offered makes libcurl end the transfer with a write error.
      return 0;
    }
  }

  // libcurl calls this once for each complete header line. The block is gathered in strHeader, and
  // returning less than the line's length aborts the transfer.
  static std::size_t OnHeader(Transfer& t, std::string_view line) {
    std::size_t n = line.size();
    // A new status line starts a new header block: interim 1xx replies are dropped.
    if (line.starts_with("HTTP/")) {
      t.strHeader.clear();
      t.bHeaderDone = false;
      // For "HTTP/1.1 200 OK" the digits after the first space give 2, 20, 200 and the next space
      // ends the loop. The test against 1000 keeps a long run of digits from overflowing; without
      // a space the status stays 0.
      std::size_t space = line.find(' ');
      t.nStatus = 0;
      for (std::size_t i = space == std::string_view::npos ? n : space + 1;
           i < n && line[i] >= '0' && line[i] <= '9' && t.nStatus < 1000; ++i)
        t.nStatus = t.nStatus * 10 + (line[i] - '0');
    }
    // The lines are kept joined by CR LF, whatever line ends the server sent.
    std::string_view text = line;
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    // The 2 is for the CR LF appended below. As a status line clears strHeader, the limit holds
    // for each header block separately.
    if (t.strHeader.size() + text.size() + 2 > kMaxHeader) {
      t.bHeaderTooLarge = true;
      return 0;
    }
    t.strHeader.append(text).append("\r\n");
    // An interim reply's blank line does not count, so Start goes on waiting for the final one.
    // Redirects are not followed, so a 3xx reply is final.
    if (text.empty() && t.nStatus >= 200) t.bHeaderDone = true;
    return n;
  }

  static std::size_t OnBody(Transfer& t, std::string_view data) {
    std::size_t nHeld = t.strPending.size();
    // Compared before subtracting, since the unsigned difference would wrap. With a limit of 10
    // and 8 bytes held, a piece of 5 has room for 2: they are kept, bCut is set and the transfer
    // ends. A body of exactly the limit is not cut.
    std::size_t nRoom = t.nBodyLimit > nHeld ? t.nBodyLimit - nHeld : 0;
    if (data.size() > nRoom) {
      // Stopping short ends the transfer: the rest is never read.
      t.strPending.append(data.substr(0, nRoom));
      t.bCut = true;
      return nRoom;
    }
    t.strPending.append(data);
    return data.size();
  }

  // A nonzero return makes libcurl abort, which catches the flag while curl_multi_perform is still
  // at work; Run looks at it between the calls.
  static int OnProgress(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(p)->pAbandoned->load() ? 1 : 0;
  }

  // Drives the transfer until `ready` holds or it ends. The short poll lets a flag set
  // by another thread stop it promptly.
  template <class Ready>
  void Run(Ready ready) {
    // Asking `ready` first lets ReadOnce serve bytes already buffered without going to the
    // network.
    while (!bDone && !ready()) {
      if (pAbandoned->load()) {
        // Marked as done, so that later calls see the end and its error instead of resuming.
        bDone = true;
        nResult = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      int nRunning = 0;
      if (curl_multi_perform(pMulti, &nRunning) != CURLM_OK) {
        bDone = true;
        nResult = CURLE_FAILED_INIT;
        break;
      }
      int nQueued = 0;
      // curl_multi_perform reports only on the multi handle; the transfer's own result comes
      // through this queue.
      while (CURLMsg* pMsg = curl_multi_info_read(pMulti, &nQueued)) {
        if (pMsg->msg == CURLMSG_DONE && pMsg->easy_handle == pEasy) {
          bDone = true;
          nResult = pMsg->data.result;
        }
      }
      // Asked again before the poll, which could otherwise wait up to 100 ms with the answer
      // already there.
      if (bDone || ready()) break;
      curl_multi_poll(pMulti, nullptr, 0, 100, nullptr);
    }
  }
};

GenericHTTPClient::GenericHTTPClient() = default;

GenericHTTPClient::~GenericHTTPClient() { Close(); }

// Refuses an oversized argument and leaves the list as it was. For a file, the value is its path,
// which is opened when the multipart body is built.
bool GenericHTTPClient::AddPostArgument(const std::string& strName, const std::string& strValue,
                                        bool bFile) {
  if (strName.size() > kMaxArgumentName || strValue.size() > kMaxArgumentValue) return false;
  m_arrArguments.push_back({strName, strValue, bFile ? kArgumentFile : kArgumentPlain, nullptr});
  return true;
}

// The file name here is only sent and used for the content type; the bytes replace reading from
// disk.
bool GenericHTTPClient::AddPostFileBytes(const std::string& strName, const std::string& strFileName,
                                         std::string strBytes) {
  if (!AddPostArgument(strName, strFileName, true)) return false;
  // AddPostArgument has just appended the entry, so the last one is the right one.
  m_arrArguments.back().pBytes = std::make_shared<const std::string>(std::move(strBytes));
  return true;
}

// Arguments outlast a request: neither Start nor Close drops them, so a reused client sends them
// again until this is called.
void GenericHTTPClient::ClearPostArguments() { m_arrArguments.clear(); }

bool GenericHTTPClient::HoldsUserInfo(std::string_view strAddress) {
  std::string_view rest = strAddress;
  // A scheme ends at the first ":" when a "/" follows it.
  const std::size_t colon = rest.find(':');
  // In "host:80/x" a digit follows the colon, and in "host/a:/b" a slash comes before it, so
  // neither has a scheme to take off.
  if (colon != std::string_view::npos && colon + 1 < rest.size() && rest[colon + 1] == '/' &&
      rest.substr(0, colon).find('/') == std::string_view::npos)
    rest.remove_prefix(colon + 1);
  // Text of slashes alone finds npos; the minimum turns that into the whole length and leaves
  // nothing.
  rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
  const std::string_view authority = rest.substr(0, rest.find('/'));
  // Bytes, not characters: a double-byte character with "@" for its trail byte can be
  // no host's anyway.
  if (authority.find('@') != std::string_view::npos) return true;
  // An escaped "@" counts as well, wherever it stands among other escapes.
  for (std::size_t at = authority.find('%'); at != std::string_view::npos;
       at = authority.find('%', at + 1)) {
    if (authority.substr(at + 1, 2) == "40") return true;
  }
  return false;
}

bool GenericHTTPClient::ParseURL(const std::string& strURL, std::string& strProtocol,
                                 std::string& strAddress, int& nPort, std::string& strPath) {
  std::size_t colon = strURL.find(':');
  std::size_t hostStart = 0;
  std::string protocol = "http";
  if (colon != std::string::npos && colon + 1 < strURL.size() && strURL[colon + 1] == '/') {
    protocol = strURL.substr(0, colon);
    // "http:/" is shorter than the three characters to skip; without the minimum, the substr below
    // would throw.
    hostStart = std::min(colon + 3, strURL.size());
  }
  std::size_t pathStart = strURL.find('/', hostStart);
  if (pathStart == std::string::npos) pathStart = strURL.size();

  // User information would have the text before "@" taken for the host.
  if (HoldsUserInfo(strURL)) return false;
  std::size_t portColon = strURL.find(':', hostStart);
  int port = vtr::StrEqualNoCase(protocol, "https") ? 443 : 80;
  std::size_t hostEnd = pathStart;
  // A colon after the path has begun, as in "/a?t=1:2", is no port.
  if (portColon != std::string::npos && portColon < pathStart) {
    hostEnd = portColon;
    long value = 0;
    for (std::size_t i = portColon + 1; i < strURL.size() && strURL[i] >= '0' && strURL[i] <= '9';
         ++i) {
      value = value * 10 + (strURL[i] - '0');
      // Tested after each digit, so that a long number is refused before it can overflow. An empty
      // port gives 0, which Connect replaces by the scheme's default.
      if (value > 65535) return false;
    }
    port = static_cast<int>(value);
  }
  std::string address = strURL.substr(hostStart, hostEnd - hostStart);
  std::string path = strURL.substr(pathStart);
  if (protocol.size() > kMaxUrlPart || address.size() > kMaxUrlPart || path.size() > kMaxUrlPart)
    return false;
  strProtocol = std::move(protocol);
  strAddress = std::move(address);
  nPort = port;
  strPath = std::move(path);
  return true;
}

bool GenericHTTPClient::Connect(const std::string& strProtocol, const std::string& strServer,
                                const std::string& strAgent, int nPort, const std::string& strUser,
                                const std::string& strPassword) {
  // A client holds one Transfer at a time; whatever was in flight is dropped, even if the checks
  // below fail.
  Close();
  bool bSecure = vtr::StrEqualNoCase(strProtocol, "https");
  if (nPort == 0) nPort = bSecure ? 443 : 80;
  if (strServer.empty() || nPort < 0 || nPort > 65535 ||
      !std::all_of(strServer.begin(), strServer.end(),
                   [](char c) { return IsHostChar(static_cast<unsigned char>(c)); }))
    return Fail(CURLE_URL_MALFORMAT);

  CurlGlobal& global = Global();
  auto t = std::make_unique<Transfer>();
  t->pAbandoned = &m_bAbandoned;
  t->pEasy = curl_easy_init();
  t->pMulti = curl_multi_init();
  if (!t->pEasy || !t->pMulti) return Fail(CURLE_FAILED_INIT);
  t->strBaseUrl = std::string(bSecure ? "https" : "http") + "://" + strServer + ":" +
                  std::to_string(nPort) + "/";

  CURL* e = t->pEasy;
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  if (!strAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, strAgent.c_str());
  if (!strUser.empty()) {
    curl_easy_setopt(e, CURLOPT_USERNAME, strUser.c_str());
    curl_easy_setopt(e, CURLOPT_PASSWORD, strPassword.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
  }
  if (m_nStallSeconds > 0) {
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_nStallSeconds));
    // Less than one byte a second over the stall time ends the transfer; the connect timeout
    // covers the time before.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_nStallSeconds));
  }
  // Bounds the whole transfer, which a server sending slowly but steadily would otherwise stretch
  // past the stall test.
  if (m_deadline.count() > 0)
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(m_deadline.count()));
  curl_easy_setopt(e, CURLOPT_SHARE, global.pShare);
  curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");
  // The certificate must lead to a trusted one, and with the next option it must also name the
  // host.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  {
    // libcurl copies the path, so the lock is needed only while the option is set.
    std::lock_guard lock(global.mutexSettings);
    if (!global.strTrustedCertificates.empty()) {
      // Only these: the machine's certificate folder must not widen the trust.
      curl_easy_setopt(e, CURLOPT_CAINFO, global.strTrustedCertificates.c_str());
      curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
  }
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::Guarded<&Transfer::OnHeader>);
  // The callbacks keep this raw pointer; moving the unique_ptr below leaves the Transfer at the
  // same address.
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Guarded<&Transfer::OnBody>);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  // Without this libcurl would not call OnProgress at all.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  // Stored only when complete, so a failed Connect leaves the client closed.
  m_pTransfer = std::move(t);
  return true;
}

bool GenericHTTPClient::Close() {
  m_pTransfer.reset();
  return true;
}

// Returns false so that a caller can record the error and leave in one statement. Success does not
// reset m_nError, so it means something only after a failure.
bool GenericHTTPClient::Fail(int nError) {
  m_nError = nError;
  return false;
}

bool GenericHTTPClient::SendRequest(const std::string& strPath, int nMethod) {
  switch (nMethod) {
    case kRequestPost:
      return RequestPost(strPath);
    case kRequestPostMultipart:
      return RequestPostMultipart(strPath);
    default:
      return RequestGet(strPath);
  }
}

bool GenericHTTPClient::RequestGet(const std::string& strPath) {
  return Start(strPath, {}, false, {});
}

bool GenericHTTPClient::RequestPost(const std::string& strPath) {
  std::string strBody;
  if (!BuildFormBody(strBody)) return Fail(CURLE_BAD_FUNCTION_ARGUMENT);
  return Start(strPath, strBody, true, {"Content-Type: application/x-www-form-urlencoded"});
}

bool GenericHTTPClient::RequestPostMultipart(const std::string& strPath) {
  std::string strBody;
  // Fails when a file breaks off or is too large, or when its name holds a line break.
  if (!BuildMultipartBody(strBody, kBoundary)) return Fail(CURLE_READ_ERROR);
  // libcurl adds "Content-Length: <n>" for the body it is given.
  return Start(strPath, strBody, true,
               {std::string("Content-Type: multipart/form-data; boundary=") + kBoundary});
}

// Sends the request and returns as soon as the final header is complete; body bytes that came with
// it wait in strPending. It may be called again after one Connect, whose options stay on the easy
// handle.
bool GenericHTTPClient::Start(const std::string& strPath, const std::string& strBody, bool bPost,
                              const std::vector<std::string>& arrHeaders) {
  // Cleared ahead of the checks, so that a refused request does not show the previous reply.
  m_strHeader.clear();
  m_strBody.clear();
  m_bBodyCut = false;
  if (m_bAbandoned) return Fail(CURLE_ABORTED_BY_CALLBACK);
  if (!m_pTransfer) return Fail(CURLE_FAILED_INIT);
  std::string strTarget = strPath.empty() ? "/" : strPath;
  if (!IsSafeTarget(strTarget)) return Fail(CURLE_URL_MALFORMAT);

  Transfer& t = *m_pTransfer;
  // A handle must leave the multi handle before it can be set up and added for another request.
  if (t.bAdded) {
    curl_multi_remove_handle(t.pMulti, t.pEasy);
    t.bAdded = false;
  }
  // Everything of the last reply is reset except nBodyLimit, which Request sets between Connect
  // and here.
  t.bDone = false;
  t.nResult = CURLE_OK;
  t.strHeader.clear();
  t.nStatus = 0;
  t.bHeaderDone = false;
  t.bHeaderTooLarge = false;
  t.strPending.clear();
  t.nPendingStart = 0;
  t.bCut = false;
  t.strTarget = std::move(strTarget);
  t.strRequestBody = strBody;

  // The old list may be freed now that the handle is out of the multi handle.
  curl_slist_free_all(t.pHeaders);
  t.pHeaders = curl_slist_append(nullptr, "Accept: */*");
  for (const std::string& strHeader : arrHeaders)
    t.pHeaders = curl_slist_append(t.pHeaders, strHeader.c_str());
  CURL* e = t.pEasy;
  curl_easy_setopt(e, CURLOPT_URL, t.strBaseUrl.c_str());
  // Sends the path as it stands, where libcurl would tidy one like "/a/../b" taken from the URL.
  curl_easy_setopt(e, CURLOPT_REQUEST_TARGET, t.strTarget.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.pHeaders);
  if (bPost) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.strRequestBody.data());
    // The explicit size lets a body with zero bytes, such as a binary file, go out whole.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(t.strRequestBody.size()));
  } else {
    // Also turns the handle back to GET after an earlier POST.
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  if (curl_multi_add_handle(t.pMulti, e) != CURLM_OK) return Fail(CURLE_FAILED_INIT);
  t.bAdded = true;

  t.Run([&t] { return t.bHeaderDone; });
  m_strHeader = t.strHeader;
  // If the header came whole and the body failed at once, the request still counts as started; the
  // read that follows reports the error.
  if (!t.bHeaderDone) return Fail(t.nResult != CURLE_OK ? t.nResult : CURLE_GOT_NOTHING);
  return true;
}

// Needs a successful Start first. Bytes that ReadOnce has already handed out are not returned
// again.
bool GenericHTTPClient::ReadResponse() {
  if (!m_pTransfer || !m_pTransfer->bAdded) return Fail(CURLE_FAILED_INIT);
  Transfer& t = *m_pTransfer;
  // With a condition that never holds, Run stops only when the transfer ends.
  t.Run([] { return false; });
  m_bBodyCut = t.bCut;
  // Filled before the error test, so what arrived of a broken body can still be seen after a
  // failure.
  m_strBody = t.strPending.substr(t.nPendingStart);
  // Stopping at the cap is ours; any other end short of the body's own is a failure.
  if (!t.bCut && t.nResult != CURLE_OK) return Fail(t.nResult);
  // A reply without a body counts as a failure, though its header remains in m_strHeader.
  if (m_strBody.empty()) return Fail(CURLE_GOT_NOTHING);
  return true;
}

bool GenericHTTPClient::Request(const std::string& strURL, int nMethod,
                                const std::string& strAgent) {
  // Start clears these too, but a bad URL or a failed Connect returns before it is reached.
  m_strHeader.clear();
  m_strBody.clear();
  m_bBodyCut = false;
  std::string strProtocol, strAddress, strPath;
  int nPort = 0;
  if (!ParseURL(strURL, strProtocol, strAddress, nPort, strPath)) return Fail(CURLE_URL_MALFORMAT);
  if (!Connect(strProtocol, strAddress, strAgent, nPort)) return false;
  // Must follow Connect, which makes a new Transfer without a limit.
  m_pTransfer->nBodyLimit = kMaxBody;
  bool bOk = SendRequest(strPath, nMethod) && ReadResponse();
  // The header and body are copies in the client, so they outlive the Transfer.
  Close();
  return bOk;
}

// On success the transfer stays open: the caller reads the body with ReadOnce and ends with Close.
bool GenericHTTPClient::RequestHeaders(const std::string& strURL) {
  m_strHeader.clear();
  std::string strProtocol, strAddress, strPath;
  int nPort = 0;
  if (!ParseURL(strURL, strProtocol, strAddress, nPort, strPath)) return Fail(CURLE_URL_MALFORMAT);
  if (!Connect(strProtocol, strAddress, kDownloadAgent, nPort)) return false;
  return RequestGet(strPath);
}

// Waits until the buffer can be filled or the transfer ends. With 10 body bytes and a buffer of 4,
// the calls give 4, 4 and 2, and the next one tells End or Failed.
GenericHTTPClient::ReadStatus GenericHTTPClient::ReadOnce(char* pBuffer, std::size_t nSize,
                                                          std::size_t& nRead) {
  nRead = 0;
  if (nSize > 0) std::memset(pBuffer, 0, nSize);
  if (nSize == 0 || !m_pTransfer || !m_pTransfer->bAdded) {
    Fail(CURLE_FAILED_INIT);
    return ReadStatus::Failed;
  }
  Transfer& t = *m_pTransfer;
  t.Run([&t, nSize] { return t.PendingSize() >= nSize; });
  // Bytes that came before an error are handed out first; the error shows once nothing is pending.
  if (t.PendingSize() > 0) {
    nRead = std::min(nSize, t.PendingSize());
    std::memcpy(pBuffer, t.strPending.data() + t.nPendingStart, nRead);
    t.nPendingStart += nRead;
    // The storage is reused only when all of it has been handed out; until then the consumed front
    // stays in place.
    if (t.nPendingStart == t.strPending.size()) {
      t.strPending.clear();
      t.nPendingStart = 0;
    }
    return ReadStatus::Piece;
  }
  if (t.nResult != CURLE_OK) {
    Fail(t.nResult);
    return ReadStatus::Failed;
  }
  return ReadStatus::End;
}

// Joins the arguments as "a=1&b=2", exactly as they were added: no escaping takes place here. File
// arguments contribute their path, not their content.
bool GenericHTTPClient::BuildFormBody(std::string& strBody) const {
  strBody.clear();
  for (const PostArgument& arg : m_arrArguments) {
    // Each argument adds at least its "=", so a body that is not empty has one before this.
    if (!strBody.empty()) strBody += '&';
    strBody += arg.strName + "=" + arg.strValue;
  }
  return strBody.size() <= kMaxFormBody;
}

// Writes one part per argument, in the order they were added. On false, strBody holds an
// unfinished body that must not be sent.
bool GenericHTTPClient::BuildMultipartBody(std::string& strBody,
                                           const std::string& strBoundary) const {
  strBody.clear();
  for (const PostArgument& arg : m_arrArguments) {
    strBody += "--" + strBoundary + "\r\n";
    if (arg.nType != kArgumentFile) {
      strBody += "Content-Disposition: form-data; name=\"" + arg.strName + "\"\r\n\r\n" +
                 arg.strValue + "\r\n";
      continue;
    }
    // The name is a quoted string: a quote or a backslash goes with a backslash before
    // it; a line break no header line can carry.
    std::string strFileName;
    for (char c : arg.strValue) {
      if (c == '\r' || c == '\n') return false;
      // A file called a"b.txt goes out as a\"b.txt.
      if (c == '"' || c == '\\') strFileName += '\\';
      strFileName += c;
    }
    strBody += "Content-Disposition: form-data; name=\"" + arg.strName + "\"; filename=\"" +
               strFileName + "\"\r\nContent-Type: " + GetContentType(arg.strValue) + "\r\n\r\n";
    // A file that cannot be opened still sends its part, empty; one that breaks off
    // while being read, or holds more than the limit however large it said it was, fails
    // the request rather than send part of it.
    if (arg.pBytes) {
      if (arg.pBytes->size() > m_nMaxFileBytes) return false;
      strBody += *arg.pBytes;
    } else if (std::FILE* fp = vtr::OpenFileForReading(arg.strValue)) {
      // Opened just to tell a file that cannot be opened from one that fails while being read,
      // since ReadWholeFile's empty result would not separate the two.
      std::fclose(fp);
      std::optional<std::string> bytes = vtr::ReadWholeFile(arg.strValue, m_nMaxFileBytes);
      if (!bytes) return false;
      strBody += *bytes;
    }
    strBody += "\r\n";
  }
  // The closing delimiter ends with a lone CR, as the server has always received it.
  strBody += "--" + strBoundary + "--\r";
  return true;
}

std::string GenericHTTPClient::GetContentType(const std::string& strPath) {
  std::size_t dot = strPath.rfind('.');
  if (dot == std::string::npos) return kDefaultContentType;
  // Passed with its dot, as the lookup expects: "a.tar.gz" asks for ".gz".
  std::string strType = LookupRegisteredContentType(strPath.substr(dot));
  return strType.empty() ? kDefaultContentType : strType;
}

// Works through a temporary handle attached to the share, so the jar is emptied for every client
// in the process.
void GenericHTTPClient::ForgetCookies() {
  CURL* e = curl_easy_init();
  if (!e) return;
  curl_easy_setopt(e, CURLOPT_SHARE, Global().pShare);
  curl_easy_setopt(e, CURLOPT_COOKIELIST, "ALL");
  curl_easy_cleanup(e);
}

// Takes effect at the next Connect; a client already connected keeps the certificates it was
// given.
void GenericHTTPClient::SetTrustedCertificates(const std::string& strPemFile) {
  CurlGlobal& global = Global();
  std::lock_guard lock(global.mutexSettings);
  global.strTrustedCertificates = strPemFile;
}
