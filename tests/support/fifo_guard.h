#pragma once
// A named pipe for tests of reads that must not wait for a writer. Should a read wait after
// all, the pipe's other end is opened now and then, so that the test fails instead of
// hanging for good.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vtr::test {

class FifoGuard {
 public:
  explicit FifoGuard(std::string strPath) : m_strPath(std::move(strPath)) {
    m_bMade = ::mkfifo(m_strPath.c_str(), 0644) == 0;
    m_thread = std::thread([this] { Watch(); });
  }
  ~FifoGuard() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_bDone = true;
    }
    m_cv.notify_all();
    m_thread.join();
  }
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;

  const std::string& Path() const { return m_strPath; }
  bool Made() const { return m_bMade; }
  // True once a reader was found waiting in the pipe and had to be let go.
  bool ReaderWaited() const { return m_bReaderWaited; }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_cv.wait_for(lock, std::chrono::seconds(1), [this] { return m_bDone; })) {
      // Without a reader this open fails at once; with one it wakes it, and the close
      // that follows gives it the end of the file.
      const int fd = ::open(m_strPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        m_bReaderWaited = true;
        ::close(fd);
      }
    }
  }

  std::string m_strPath;
  bool m_bMade = false;
  std::atomic<bool> m_bReaderWaited{false};
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_bDone = false;
  std::thread m_thread;
};

}  // namespace vtr::test
