#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/fake_app_server.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
using vtr::test::FakeAppServer;
using vtr::test::FakeReply;

// A program that ends while an abandoned upload still runs ends cleanly and leaves
// nothing in the temporary folder.
TEST(UploadAtExit, AProgramEndingDuringAnAbandonedUploadEndsCleanly) {
  FakeAppServer server;
  server.SetReply("FlowSubmit", FakeReply().Body("success").Delay(vtr::test::kForever));
  const std::string dir = vtr::test::TempDir();
  const std::string command = "TMPDIR='" + dir + "' '" VTR_UPLOAD_EXIT_PROBE "' '" +
                              server.Url("FlowSubmit") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(server.WaitForRequests(1));
  const std::string body = server.Requests()[0].strBody;
  EXPECT_NE(body.find("filename=\"" + dir + "/p.vqp\""), std::string::npos) << body;
  EXPECT_NE(body.find("\r\n\r\nabc\r\n"), std::string::npos) << body;
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
