// Roads through the real main frame to names that are no regular file: a named pipe
// nobody writes to, a device, a folder. Start-up, File/Open and the tree's imports never
// wait for them, say they cannot open them, and replace none of them.
#include <sys/stat.h>

#include <filesystem>

#include "resources/command_ids.h"
#include "shell/app/recent_file_list.h"
#include "tests/shell/document_fixture.h"
#include "tests/support/fifo_guard.h"

namespace vtr::test {
namespace {

namespace fs = std::filesystem;
using namespace vtr::cmd;
using namespace vtr::fixture;

constexpr const char* kOpenFailed = "打开文件出错！";

bool IsFifo(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

class SpecialFiles : public DocumentTest {};

// Every key file the program reads, made a pipe: the settings read as absent, the window
// shows, and writing the recent list leaves the pipes as they are.
TEST_F(SpecialFiles, StartUpWithSettingsKeysThatArePipesShowsTheWindow) {
  std::vector<std::unique_ptr<FifoGuard>> keys;
  for (const char* pszKey : {CVantrelApp::kRecentFileKey, CVantrelApp::kAppRegKey, "Software\\Halvorne\\Vantrel\\Settings"}) {
    const std::string file = RegKeyFile(pszKey);
    fs::create_directories(fs::path(file).parent_path());
    keys.push_back(std::make_unique<FifoGuard>(file));
    ASSERT_TRUE(keys.back()->Made()) << file;
  }
  Start();
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_EQ(App()->GetRecentFileList()->GetCount(), 0);
  EXPECT_EQ(Frame()->m_strAppServer, "");
  ASSERT_NE(OpenWindow("P"), nullptr);  // reads the table view's columns

  const std::string proj = Write("p.vqp", FileProject, *SmallProject());
  Prompts().AnswerFile(proj);
  Action(kMyFileOpen)->trigger();
  Flush();
  EXPECT_EQ(Frame()->m_nDocKind, 2);
  EXPECT_EQ(App()->GetRecentFileList()->GetAt(0), proj);
  m_pApp.reset();
  Flush();
  for (const auto& key : keys) {
    EXPECT_TRUE(IsFifo(key->Path())) << key->Path();
    EXPECT_FALSE(key->ReaderWaited()) << key->Path();
  }
}

// File/Open, a recent entry and the command line of a start take the same open.
TEST_F(SpecialFiles, OpeningAPipeADeviceOrAFolderSaysItCannotOpenAndClosesNothing) {
  FifoGuard fifo(PathOf("pipe.vqp"));
  ASSERT_TRUE(fifo.Made());
  fs::create_symlink(fifo.Path(), PathOf("link.vqp"));
  fs::create_directory(PathOf("folder.vqp"));

  Prompts().AnswerMessage(Answer::Ok);
  Start({"-Embedding", fifo.Path()});
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kOpenFailed});

  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *SmallProject())));
  OpenProject()->m_bModified = true;
  const std::vector<std::string> tree = TreeLines();
  for (const std::string& path : {fifo.Path(), PathOf("link.vqp"), std::string("/dev/null"), PathOf("folder.vqp")}) {
    SCOPED_TRACE(path);
    Prompts().Clear();
    Prompts().AnswerFile(path).AnswerMessage(Answer::Ok);
    Action(kMyFileOpen)->trigger();
    Flush();
    EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kOpenFailed});
    EXPECT_EQ(TreeLines(), tree);
    EXPECT_TRUE(OpenProject()->m_bModified);
  }
  EXPECT_EQ(App()->GetRecentFileList()->GetCount(), 0);

  Prompts().Clear();
  App()->AddToRecentFileList(fifo.Path());
  Flush();  // the menu learns of the entry
  Prompts().AnswerMessage(Answer::Ok);
  Action(kFileMru1)->trigger();
  Flush();
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kOpenFailed});
  EXPECT_EQ(TreeLines(), tree);
  EXPECT_TRUE(IsFifo(fifo.Path()));
  EXPECT_FALSE(fifo.ReaderWaited());
}

TEST_F(SpecialFiles, AnImportOrAListImportOfAPipeSaysItCannotOpenAndChangesNothing) {
  Start();
  VTRWorkspace ws;
  ws.SetString("Name", "W");
  auto proj = NewProject("P");
  MakeLine(*AddProcedure(*proj, "Main"));
  ws.AddProject(proj.release());
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
  FifoGuard fifo(PathOf("pipe.vqf"));
  ASSERT_TRUE(fifo.Made());

  const struct {
    std::vector<std::string> item;
    int nID;
  } imports[] = {
      {{"W", "P"}, kTreeImportProcedure},
      {{"W"}, kTreeImportProject},
      {{"W", "P", "组别"}, kTreeImportGroups},
      {{"W", "P", "角色"}, kTreeImportRoles},
  };
  const std::vector<std::string> tree = TreeLines();
  for (const auto& row : imports) {
    SCOPED_TRACE(row.nID);
    Prompts().Clear();
    Prompts().AnswerFile(fifo.Path()).AnswerMessage(Answer::Ok);
    ASSERT_TRUE(ChooseTreeEntry(row.item, row.nID));
    EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kOpenFailed});
    EXPECT_EQ(TreeLines(), tree);
    EXPECT_FALSE(OpenWorkspace()->m_bModified);
  }
  EXPECT_FALSE(fifo.ReaderWaited());
}

}  // namespace
}  // namespace vtr::test
