// Memory running out in a request to the server: each road ends in its failure message
// and nothing is written. Memory runs out on demand, at 1 MB, for replies and files of
// 2 MB, so that the test needs no more than that.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTreeWidget>

#include "model/records/vtr_project.h"
#include "shell/exchange/fetch_proj_dlg.h"
#include "tests/shell/exchange/exchange_fixture.h"
#include "tests/support/allocation_cap.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

constexpr std::size_t kCap = std::size_t{1} << 20;
const std::string kPadding(std::size_t{2} << 20, 'x');

using Scope = ScopedAllocationCap::Scope;

class MemoryTest : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    m_exchange.m_waitStep = std::chrono::minutes(5);
    m_server.SetReply("GetProjs", FakeReply().Body(ProjectList({{"Q", "1"}})));
  }
};

// The upload worker reads a file that memory cannot hold: the submission fails, the
// program goes on, and nothing of the file reaches the server.
TEST_F(MemoryTest, AnUploadThatRunsOutOfMemoryFails) {
  const std::string path = TempDir() + "/big.vqp";
  WriteFile(path, kPadding);
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  {
    ScopedAllocationCap cap(kCap, Scope::AllThreads);
    EXPECT_FALSE(m_exchange.SubmitFile(path));
  }
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交失败!"});
  EXPECT_EQ(Services(m_server), std::vector<std::string>{"ValidateUser"});
  EXPECT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));

  // The tree's copy of a project without a file, made where memory runs out.
  // Texts of a record are short: its size comes from many.
  auto pProject = NamedProject("P");
  for (int i = 0; i < 80; ++i) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", "G" + std::to_string(i));
    pGroup->SetString("Desc", std::string(30000, 'x'));
    pProject->m_pRecord->m_groupList.Add(pGroup);
  }
  Prompts().Clear();
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  {
    ScopedAllocationCap cap(kCap, Scope::ThisThread);
    EXPECT_FALSE(m_exchange.SubmitProject(*pProject));
  }
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交失败!"});
  EXPECT_EQ(Services(m_server), (std::vector<std::string>{"ValidateUser", "ValidateUser"}));
  EXPECT_TRUE(pProject->m_strPath.empty());
}

// The requests of the user-interface thread, each with a reply that memory cannot hold.
TEST_F(MemoryTest, ARequestOfTheUserInterfaceThreadThatRunsOutOfMemoryFails) {
  const std::string path = TempDir() + "/P.vqp";
  WriteFile(path, "project");
  m_server.SetReply("ValidateUser", FakeReply().Body("<r><result>true</result><p>" + kPadding + "</p></r>"));
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  {
    ScopedAllocationCap cap(kCap, Scope::ThisThread);
    EXPECT_FALSE(m_exchange.SubmitFile(path));
  }
  EXPECT_EQ(Shown(), std::vector<std::string>{"错误 - 连接不到服务器!"});
  m_server.SetReply("ValidateUser", FakeReply().Body("<r><result>true</result></r>"));

  const auto chooseFirst = [](std::size_t nRows) {
    return [nRows](ModalDialog& dialog) {
      auto* pList = static_cast<QDialog*>(dialog.Object())->findChild<QTreeWidget*>();
      EXPECT_EQ(pList->topLevelItemCount(), static_cast<int>(nRows));
      if (pList->topLevelItemCount() == 0) return FillAndPress(dialog, {}, "IDCANCEL");
      pList->topLevelItem(0)->setSelected(true);
      return FillAndPress(dialog, {}, "IDC_FETCH");
    };
  };
  const auto runDialog = [this] {
    CFetchProjDlg dlg;
    dlg.m_strServer = m_server.Address();
    dlg.m_strUser = "u";
    ScopedAllocationCap cap(kCap, Scope::ThisThread);
    dlg.DoModal();
  };
  Prompts().Clear();
  m_server.SetReply("GetProjs", FakeReply().Body(ProjectList({{"Q" + kPadding, "1"}})));
  Prompts().AnswerMessage(Answer::Ok).AnswerModal(chooseFirst(0));
  runDialog();
  EXPECT_EQ(Shown(), std::vector<std::string>{"读取项目信息失败！"});

  Prompts().Clear();
  m_server.SetReply("GetProjs", FakeReply().Body(ProjectList({{"Q", "1"}})));
  m_server.SetReply("FetchProject", FakeReply().Body(ProjectFileBytes() + kPadding));
  WriteFile(path, "old");
  Prompts().AnswerModal(chooseFirst(1)).AnswerFile(path).AnswerMessage(Answer::Ok);
  runDialog();
  EXPECT_EQ(Shown(), std::vector<std::string>{"提取工程信息失败！"});
  EXPECT_EQ(ReadFile(path), "old");
}

}  // namespace
}  // namespace vtr::test
