#pragma once
// The upload of a submission: a multipart POST to "FlowSubmit" on a worker thread while
// the caller waits for it in steps, asking after each step whether to go on waiting.
// The worker uses only the block made for it and never shows anything; what it found is
// read by the waiting thread after the worker has ended, and never once abandoned.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class GenericHTTPClient;

namespace vtr {

// The real wait before the first question, and between the next ones.
inline constexpr std::chrono::milliseconds kUploadWaitStep{300000};

// The block shared by the waiting thread and the worker. Both hold it; the last one to
// let go frees it, with the client.
struct SubmitThreadParams {
  std::atomic<int> nCancel{0};  // set by the waiting thread only
  int nResult = 0;              // 1 success, 0 failure
  std::string strURL;
  std::unique_ptr<GenericHTTPClient> pClient;
  // The body of a 200 reply that did not begin with "success": the server's reason, in
  // code page 936.
  std::string strRefusal;

  std::mutex mutexDone;
  std::condition_variable condDone;
  bool bDone = false;

  SubmitThreadParams();
  ~SubmitThreadParams();
};

// The worker's body.
void SubmitThreadProc(std::shared_ptr<SubmitThreadParams> pParams);

struct UploadOutcome {
  bool bSuccess = false;
  bool bAbandoned = false;
  std::string strRefusal;  // empty unless the server gave a reason
};

// Starts the worker with the client (its arguments added) and waits. After each step in
// which it did not end, keepWaiting() is asked; false abandons the upload at once: the
// request is told to give up and the worker is left to end on its own.
UploadOutcome RunUpload(std::unique_ptr<GenericHTTPClient> pClient, const std::string& strURL,
                        std::chrono::milliseconds step, const std::function<bool()>& keepWaiting);

// True once no upload worker runs any more (abandoned ones included).
bool WaitForUploadWorkers(std::chrono::milliseconds timeout);

// How long the program's end waits for abandoned uploads; the first upload arranges it.
inline constexpr std::chrono::milliseconds kExitWaitForUploads{2000};

// What the file part of an upload from memory is called: a name in the temporary folder,
// new for each upload, that no file is ever made under.
std::string UploadCopyName(const std::string& strSuffix);

}  // namespace vtr
