#include "server/submit_upload.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "server/app_server.h"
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

// At the program's end: a short wait for the workers of abandoned uploads, so that
// those that end in time are joined rather than torn down half way.
void EndUploadsAtExit() {
  const bool bEnded = WaitForUploadWorkers(kExitWaitForUploads);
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

// Defined here, where GenericHTTPClient is complete, since the unique_ptr member cannot delete a
// forward-declared class.
SubmitThreadParams::SubmitThreadParams() = default;
SubmitThreadParams::~SubmitThreadParams() = default;

void SubmitThreadProc(std::shared_ptr<SubmitThreadParams> pParams) {
  if (!pParams) return;
  SubmitThreadParams& p = *pParams;
  int nResult = 0;
  std::string strRefusal;
  // Memory running out, in building the body as anywhere else, fails the upload; it
  // must not end the program with every unsaved window.
  try {
    if (!p.nCancel && p.pClient &&
        p.pClient->Request(p.strURL, GenericHTTPClient::kRequestPostMultipart, kServerAgent) &&
        IsReplyStatusOk(p.pClient->GetResponseHeader())) {
      const std::string& strBody = p.pClient->GetResponseBody();
      if (strBody.starts_with("success")) {
        nResult = 1;
      } else {
        // Read in its charset first: a zero byte of UTF-16 ends no text.
        const TextEnd end = p.pClient->IsBodyCut() ? TextEnd::CutAtLimit : TextEnd::Whole;
        std::string utf8 = ReplyTextToUtf8(p.pClient->GetResponseHeader(), strBody, end);
        utf8.resize(std::min(utf8.size(), utf8.find('\0')));
        strRefusal = Utf8ToCp936(utf8);
      }
    }
  } catch (const std::bad_alloc&) {
    nResult = 0;
    strRefusal.clear();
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
                        std::chrono::milliseconds step, const std::function<bool()>& keepWaiting) {
  UploadOutcome outcome;
  auto pParams = std::make_shared<SubmitThreadParams>();
  pParams->strURL = strURL;
  pParams->pClient = std::move(pClient);
  GenericHTTPClient* pRequest = pParams->pClient.get();

  if (!EndUploadsAtExitRegistered()) return outcome;
  std::thread worker;
  CountWorker(+1);
  try {
    worker = std::thread([pParams]() mutable {
      SubmitThreadProc(pParams);
      // The block goes before the count, so that once no worker runs, nothing of an
      // abandoned upload is left.
      pParams.reset();
      CountWorker(-1);
    });
  } catch (const std::system_error&) {
    CountWorker(-1);
    return outcome;
  } catch (const std::bad_alloc&) {
    CountWorker(-1);
    return outcome;
  }

  // From here on nothing may throw past the running worker.
  std::unique_lock lock(pParams->mutexDone);
  while (!pParams->condDone.wait_for(lock, step, [&] { return pParams->bDone; })) {
    lock.unlock();
    bool bGoOn = false;
    try {
      bGoOn = keepWaiting();
    } catch (const std::bad_alloc&) {
      // No memory left to ask with: the upload is given up.
    }
    lock.lock();
    // An upload that ended while the question was up has its answer: it is reported.
    if (pParams->bDone) break;
    if (!bGoOn) {
      pParams->nCancel = 1;
      lock.unlock();
      pRequest->Abandon();
      WorkerCount& w = Workers();
      std::lock_guard workersLock(w.mutex);
      try {
        w.arrAbandoned.push_back(std::move(worker));
      } catch (const std::bad_alloc&) {
        worker.detach();
      }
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

std::string UploadCopyName(const std::string& strSuffix) {
  static std::atomic<unsigned> s_nUploads{0};
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  return (dir / ("vtr-submit-" + std::to_string(::getpid()) + "-" + std::to_string(++s_nUploads) +
                 strSuffix))
      .string();
}

}  // namespace vtr
