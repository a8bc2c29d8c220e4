// Every route to the server (the user check, the Tools and the tree submission, the
// project list and the fetch) with the address as users type it, and against a server
// that never stops sending.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTreeWidget>

#include "platform/codepage.h"
#include "server/http_client.h"
#include "tests/shell/exchange/exchange_fixture.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

bool Press(ModalDialog& dialog, const char* pszButton) { return FillAndPress(dialog, {}, pszButton); }

ScriptedPrompts::ModalScript FetchFirstRow() {
  return [](ModalDialog& dialog) {
    auto* pList = static_cast<QDialog*>(dialog.Object())->findChild<QTreeWidget*>(QStringLiteral("IDC_LIST"));
    EXPECT_EQ(pList->topLevelItemCount(), 1);
    if (pList->topLevelItemCount() > 0) pList->topLevelItem(0)->setSelected(true);
    return Press(dialog, "IDC_FETCH");
  };
}

class ServerRoutesTest : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    // Long enough that no question comes up.
    m_exchange.m_waitStep = std::chrono::minutes(5);
    m_strBytes = ProjectFileBytes();
    m_pProject = NamedProject("P");
    m_strPath = TempDir() + "/P.vqp";
    m_pProject->m_strPath = m_strPath;
  }
  void TearDown() override { GenericHTTPClient::SetTrustedCertificates(""); }

  void Serve(FakeAppServer& server) {
    server.SetReply("GetProjs", FakeReply().Body(ProjectList({{"Q", "1"}})));
    server.SetReply("FetchProject", FakeReply().Body(m_strBytes));
  }

  // Both submissions and a fetch with the server text typed so; the messages shown.
  std::vector<std::string> RunEveryRoute(const std::string& strTyped) {
    Prompts().Clear();
    m_strAppServer = strTyped;
    const std::string strFetched = TempDir() + "/got.vqp";
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    m_exchange.SubmitFile(m_pProject->SaveToFile(m_strPath) ? m_strPath : std::string());
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    m_exchange.SubmitProject(*m_pProject);
    Prompts().AnswerModal(LogIn()).AnswerModal(FetchFirstRow()).AnswerFile(strFetched).AnswerMessage(Answer::Ok);
    m_exchange.OnFetchProject();
    EXPECT_EQ(m_strAppServer, strTyped);
    return Shown();
  }

  std::string m_strBytes;
  std::unique_ptr<CVTRProject> m_pProject;
  std::string m_strPath;
};

const std::vector<std::string> kAllWell{"提交成功!", "提交成功!", "提取工程成功！"};
const std::vector<std::string> kEveryService{"ValidateUser", "FlowSubmit", "ValidateUser", "FlowSubmit",
                                             "ValidateUser", "GetProjs",   "FetchProject"};

TEST_F(ServerRoutesTest, EveryRouteTakesTheSchemeAsTyped) {
  Serve(m_server);
  for (const std::string scheme : {"http://", "HTTP://", "hTTp://"}) {
    const std::size_t nBefore = m_server.Requests().size();
    EXPECT_EQ(RunEveryRoute(scheme + m_server.Address()), kAllWell) << scheme;
    auto services = Services(m_server);
    EXPECT_EQ(std::vector<std::string>(services.begin() + static_cast<std::ptrdiff_t>(nBefore), services.end()),
              kEveryService)
        << scheme;
  }

  // https in any case is TLS on every route.
  FakeAppServer tls(FakeAppServer::Security::Tls);
  Serve(tls);
  GenericHTTPClient::SetTrustedCertificates(tls.CertificateFile());
  EXPECT_EQ(RunEveryRoute("HTTPS://" + tls.Address()), kAllWell);
  EXPECT_EQ(Services(tls), kEveryService);
}

// A servlet container tells "/ctx" from "/CTX": the path goes as typed on every route.
TEST_F(ServerRoutesTest, ThePathGoesAsTypedOnEveryRoute) {
  Serve(m_server);
  m_server.SetContextPath("/Ctx");
  for (const std::string scheme : {"", "HTTP://"}) {
    const std::size_t nBefore = m_server.Requests().size();
    EXPECT_EQ(RunEveryRoute(scheme + m_server.Address() + "/Ctx"), kAllWell) << scheme;
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), nBefore + kEveryService.size()) << scheme;
    for (std::size_t i = nBefore; i < requests.size(); ++i)
      EXPECT_TRUE(requests[i].strTarget.starts_with("/Ctx/servlet/")) << requests[i].strTarget;
  }
}

// Addresses as a browser's address bar copies them, and context paths with a blank or
// Chinese in them: every route reaches its service through exactly one "/", the path
// percent-encoded as a servlet container expects it.
TEST_F(ServerRoutesTest, EveryRouteReachesItsServiceFromAnAddressAsPasted) {
  Serve(m_server);
  const std::string a = m_server.Address();
  const std::string encoded = "/my%20ctx/%E6%B5%81%E7%A8%8B";
  const std::pair<std::string, std::string> rows[] = {
      {"", "http://" + a + "/"},
      {"", a + "/"},
      {"", a + "//"},
      {"/Ctx", a + "/Ctx/"},
      {"/Ctx", "HTTP://" + a + "/Ctx//"},
      {encoded, a + Cp("/my ctx/流程/")},
      {encoded, a + Cp("/my%20ctx/流程")},
  };
  for (const auto& [context, typed] : rows) {
    m_server.SetContextPath(context);
    const std::size_t nBefore = m_server.Requests().size();
    EXPECT_EQ(RunEveryRoute(typed), kAllWell) << typed;
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), nBefore + kEveryService.size()) << typed;
    for (std::size_t i = nBefore; i < requests.size(); ++i)
      EXPECT_TRUE(requests[i].strTarget.starts_with(context + std::string(kServicePrefix))) << requests[i].strTarget;
  }
}

// User information in an address would send the password, and the project, to the text
// before "@": every route refuses such an address before anything is sent.
TEST_F(ServerRoutesTest, AnAddressWithUserInformationIsRefusedOnEveryRoute) {
  ASSERT_TRUE(m_pProject->SaveToFile(m_strPath));
  FakeAppServer other;
  const std::string before = "127.0.0.1:" + std::to_string(m_server.Port()) + "@";
  for (const std::string& typed : {before + other.Address(), "http://" + before + other.Address() + "/Ctx",
                                   "HTTP://" + before + "host/"}) {
    Prompts().Clear();
    m_strAppServer = typed;
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    EXPECT_FALSE(m_exchange.SubmitFile(m_strPath));
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    EXPECT_FALSE(m_exchange.SubmitProject(*m_pProject));
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    m_exchange.OnFetchProject();
    EXPECT_EQ(Shown(), std::vector<std::string>(3, "错误 - 连接不到服务器!")) << typed;
  }
  EXPECT_TRUE(m_server.Requests().empty());
  EXPECT_TRUE(other.Requests().empty());
}

// A server that sends a byte every 50 ms is never silent long enough for the stall
// limit; the deadline ends each request of the user-interface thread with its route's
// failure, and nothing is written.
TEST_F(ServerRoutesTest, ADripFeedingServerMeetsTheDeadline) {
  m_exchange.m_limits.deadline = std::chrono::milliseconds(300);
  const auto drip = std::chrono::milliseconds(50);
  ASSERT_TRUE(m_pProject->SaveToFile(m_strPath));

  m_server.SetReply("ValidateUser", FakeReply().Body("<r><result>true</result></r>").Drip(drip));
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  EXPECT_FALSE(m_exchange.SubmitFile(m_strPath));
  EXPECT_EQ(Shown(), std::vector<std::string>{"错误 - 连接不到服务器!"});
  EXPECT_EQ(Services(m_server), std::vector<std::string>{"ValidateUser"});

  m_server.SetReply("ValidateUser", FakeReply().Body("<r><result>true</result></r>"));
  m_server.SetReply("GetProjs", FakeReply().Body(ProjectList({{"Q", "1"}})).Drip(drip));
  Prompts().Clear();
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok).AnswerModal([](ModalDialog& dialog) {
    EXPECT_EQ(static_cast<QDialog*>(dialog.Object())->findChild<QTreeWidget*>()->topLevelItemCount(), 0);
    return Press(dialog, "IDCANCEL");
  });
  m_exchange.OnFetchProject();
  EXPECT_EQ(Shown(), std::vector<std::string>{"读取项目信息失败！"});

  const std::string strFetched = TempDir() + "/got.vqp";
  WriteFile(strFetched, "old");
  m_server.SetReply("GetProjs", FakeReply().Body(ProjectList({{"Q", "1"}})));
  m_server.SetReply("FetchProject", FakeReply().Body(m_strBytes).Drip(drip));
  Prompts().Clear();
  Prompts().AnswerModal(LogIn()).AnswerModal(FetchFirstRow()).AnswerFile(strFetched).AnswerMessage(Answer::Ok);
  m_exchange.OnFetchProject();
  EXPECT_EQ(Shown(), std::vector<std::string>{"提取工程信息失败！"});
  EXPECT_EQ(ReadFile(strFetched), "old");
}

}  // namespace
}  // namespace vtr::test
