// A program that starts the upload of a temporary copy to the URL it is given, gives up
// on it at the first question and ends at once, as a user may who answers No and quits.
#include <chrono>
#include <memory>

#include "server/http_client.h"
#include "server/submit_upload.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // The HTTP library is set up on this thread, as the user check does it before any
  // upload: set up on the worker, it would keep that thread's state past its end.
  GenericHTTPClient::ForgetCookies();
  std::shared_ptr<vtr::CUploadCopy> pCopy = vtr::CUploadCopy::Create("abc", ".vqp");
  if (!pCopy) return 3;
  auto pClient = std::make_unique<GenericHTTPClient>();
  if (!pClient->AddPostArgument("file", pCopy->Path(), true)) return 4;
  // Long enough for the request to be on its way, never for a reply.
  const vtr::UploadOutcome outcome = vtr::RunUpload(std::move(pClient), argv[1], std::move(pCopy),
                                                    std::chrono::milliseconds(500), [] { return false; });
  return outcome.bAbandoned ? 0 : 5;
}
