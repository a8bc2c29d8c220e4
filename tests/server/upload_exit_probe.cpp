// A program that starts an upload to the URL it is given, gives up on it at the first
// question and ends at once, as a user may who answers No and quits.
#include <chrono>
#include <filesystem>
#include <memory>

#include "server/http_client.h"
#include "server/submit_upload.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // The HTTP library is set up on this thread, as the user check does it before any
  // upload: set up on the worker, it would keep that thread's state past its end.
  GenericHTTPClient::ForgetCookies();
  auto pClient = std::make_unique<GenericHTTPClient>();
  const std::string strName = (std::filesystem::temp_directory_path() / "p.vqp").string();
  if (!pClient->AddPostFileBytes("file", strName, "abc")) return 4;
  // Long enough for the request to be on its way, never for a reply.
  const vtr::UploadOutcome outcome = vtr::RunUpload(std::move(pClient), argv[1],
                                                    std::chrono::milliseconds(500), [] { return false; });
  return outcome.bAbandoned ? 0 : 5;
}
