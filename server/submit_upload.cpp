#include "server/submit_upload.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "server/app_server.h"
#include "platform/codepage.h"
#include "server/http_client.h"
#include "server/reply_charset.h"

namespace vtr {
namespace {

struct WorkerCount {
  std::mutex mutex;
  std::condition_variable changed;
  int nRunning = 0;
  // The threads of abandoned uploads, joined at the program's end once they are done,
  // so that nothing of theirs is left half torn down.
  std::vector<std::thread> arrAbandoned;
};

// Never destroyed, so that a worker ending while the program exits finds it.
WorkerCount& Workers() {
  static auto* s_pWorkers = new WorkerCount;
  return *s_pWorkers;
}

// The copies on disk and their paths, for the program's end. Never destroyed either.
struct LiveCopies {
  std::mutex mutex;
  std::map<const CUploadCopy*, std::string> copies;
};

LiveCopies& Copies() {
  static auto* s_pCopies = new LiveCopies;
  return *s_pCopies;
}

// At the program's end: a short wait for the workers of abandoned uploads, then their
// copies go, whether the workers have ended or not.
void EndUploadsAtExit() {
  const bool bEnded = WaitForUploadWorkers(kExitWaitForUploads);
  {
    WorkerCount& w = Workers();
    std::lock_guard lock(w.mutex);
    for (std::thread& worker : w.arrAbandoned) {
      if (bEnded)
        worker.join();
      else
        worker.detach();
    }
    w.arrAbandoned.clear();
  }
  LiveCopies& live = Copies();
  std::lock_guard lock(live.mutex);
  for (const auto& [pCopy, strPath] : live.copies) ::unlink(strPath.c_str());
  live.copies.clear();
}

bool EndUploadsAtExitRegistered() {
  static const bool s_bRegistered = std::atexit(EndUploadsAtExit) == 0;
  return s_bRegistered;
}

void CountWorker(int nDelta) {
  WorkerCount& w = Workers();
  {
    std::lock_guard lock(w.mutex);
    w.nRunning += nDelta;
  }
  w.changed.notify_all();
}

}  // namespace

SubmitThreadParams::SubmitThreadParams() = default;
SubmitThreadParams::~SubmitThreadParams() = default;

void SubmitThreadProc(std::shared_ptr<SubmitThreadParams> pParams) {
  if (!pParams) return;
  SubmitThreadParams& p = *pParams;
  int nResult = 0;
  std::string strRefusal;
  if (!p.nCancel && p.pClient &&
      p.pClient->Request(p.strURL, GenericHTTPClient::kRequestPostMultipart, kServerAgent) &&
      IsReplyStatusOk(p.pClient->GetResponseHeader())) {
    const std::string& strBody = p.pClient->GetResponseBody();
    if (strBody.starts_with("success"))
      nResult = 1;
    else
      strRefusal = Utf8ToCp936(ReplyTextToUtf8(p.pClient->GetResponseHeader(),
                                               std::string_view(strBody).substr(0, strBody.find('\0'))));
  }
  {
    std::lock_guard lock(p.mutexDone);
    if (!p.nCancel) {
      p.nResult = nResult;
      p.strRefusal = std::move(strRefusal);
    }
    p.bDone = true;
  }
  p.condDone.notify_all();
}

UploadOutcome RunUpload(std::unique_ptr<GenericHTTPClient> pClient, const std::string& strURL,
                        std::shared_ptr<void> pKeepAlive, std::chrono::milliseconds step,
                        const std::function<bool()>& keepWaiting) {
  UploadOutcome outcome;
  auto pParams = std::make_shared<SubmitThreadParams>();
  pParams->strURL = strURL;
  pParams->pClient = std::move(pClient);
  pParams->pKeepAlive = std::move(pKeepAlive);
  GenericHTTPClient* pRequest = pParams->pClient.get();

  if (!EndUploadsAtExitRegistered()) return outcome;
  std::thread worker;
  CountWorker(+1);
  try {
    worker = std::thread([pParams]() mutable {
      SubmitThreadProc(pParams);
      // The block goes before the count, so that once no worker runs, every file an
      // abandoned upload kept is gone too.
      pParams.reset();
      CountWorker(-1);
    });
  } catch (const std::system_error&) {
    CountWorker(-1);
    return outcome;
  }

  std::unique_lock lock(pParams->mutexDone);
  while (!pParams->condDone.wait_for(lock, step, [&] { return pParams->bDone; })) {
    lock.unlock();
    bool bGoOn = keepWaiting();
    lock.lock();
    // An upload that ended while the question was up has its answer: it is reported.
    if (pParams->bDone) break;
    if (!bGoOn) {
      pParams->nCancel = 1;
      lock.unlock();
      pRequest->Abandon();
      WorkerCount& w = Workers();
      std::lock_guard workersLock(w.mutex);
      w.arrAbandoned.push_back(std::move(worker));
      outcome.bAbandoned = true;
      return outcome;
    }
  }
  lock.unlock();
  worker.join();
  outcome.bSuccess = pParams->nResult == 1;
  outcome.strRefusal = std::move(pParams->strRefusal);
  return outcome;
}

bool WaitForUploadWorkers(std::chrono::milliseconds timeout) {
  WorkerCount& w = Workers();
  std::unique_lock lock(w.mutex);
  return w.changed.wait_for(lock, timeout, [&] { return w.nRunning == 0; });
}

std::shared_ptr<CUploadCopy> CUploadCopy::Create(const std::string& strBytes,
                                                 const std::string& strSuffix) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) return nullptr;
  std::string tmpl = (dir / ("vtr-submit-XXXXXX" + strSuffix)).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  // An abandoned upload may still hold its copy when the program ends.
  if (!EndUploadsAtExitRegistered()) return nullptr;
  // mkstemps makes the file for this user alone (0600) and never reuses an existing one.
  int fd = ::mkstemps(name.data(), static_cast<int>(strSuffix.size()));
  if (fd < 0) return nullptr;
  std::shared_ptr<CUploadCopy> pCopy(new CUploadCopy(name.data()));
  {
    LiveCopies& live = Copies();
    std::lock_guard lock(live.mutex);
    live.copies.emplace(pCopy.get(), pCopy->m_strPath);
  }
  const char* p = strBytes.data();
  std::size_t nLeft = strBytes.size();
  bool ok = true;
  while (ok && nLeft > 0) {
    ssize_t n = ::write(fd, p, nLeft);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) {
      p += n;
      nLeft -= static_cast<std::size_t>(n);
    }
  }
  ok = (::close(fd) == 0) && ok;
  return ok ? pCopy : nullptr;
}

CUploadCopy::~CUploadCopy() {
  LiveCopies& live = Copies();
  std::lock_guard lock(live.mutex);
  // Unless the program's end has removed it already.
  if (live.copies.erase(this) != 0) ::unlink(m_strPath.c_str());
}

}  // namespace vtr
