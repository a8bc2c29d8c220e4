#include "platform/scripted_prompts.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/support/test_env.h"

namespace vtr {
namespace {

// ExecModal returns false, so a true result can come only from a scripted answer. Object gives an
// untyped pointer to this very class, and handlers must cast back to exactly that.
class FakeDialog : public ModalDialog {
 public:
  std::string DialogName() const override { return "CFakeDlg"; }
  bool ExecModal() override { return false; }
  void* Object() override { return this; }
  int m_nValue = 0;
};

TEST(ScriptedPrompts, AnswersInOrderAndKeepsATranscript) {
  ScriptedPrompts& p = test::Prompts();
  p.AnswerMessage(Answer::Yes).AnswerFile(std::string("/tmp/x.vqp")).AnswerModal([](ModalDialog& d) {
    static_cast<FakeDialog*>(d.Object())->m_nValue = 7;
    return true;
  });

  EXPECT_EQ(ShowMessage(Cp("保存吗?"), std::nullopt, MsgButtons::YesNoCancel), Answer::Yes);
  FileDialogRequest r;
  r.save = true;
  r.title = Cp("另存为");
  EXPECT_EQ(ShowFileDialog(r), std::optional<std::string>("/tmp/x.vqp"));
  FakeDialog dlg;
  EXPECT_TRUE(RunModal(dlg));
  EXPECT_EQ(dlg.m_nValue, 7);

  ASSERT_EQ(p.Transcript().size(), 3u);
  EXPECT_EQ(p.Transcript()[0].Text(), "保存吗?");
  // No caption was given, so the default one is filled in.
  EXPECT_EQ(p.Transcript()[0].Caption(), "Vantrel");
  EXPECT_EQ(p.Transcript()[0].message.buttons, MsgButtons::YesNoCancel);
  EXPECT_TRUE(p.Transcript()[1].file.save);
  EXPECT_EQ(p.Transcript()[2].dialogName, "CFakeDlg");
}

TEST(ScriptedPrompts, UnexpectedCallsAreReportedAndRefused) {
  // A local instance with its own callback, so the deliberate mistakes do not reach the installed
  // prompts.
  ScriptedPrompts p;
  std::vector<std::string> unexpected;
  p.m_onUnexpected = [&](const std::string& what) { unexpected.push_back(what); };
  p.AnswerFile(std::nullopt);

  // The queue holds a file answer, so a message is out of order.
  EXPECT_EQ(p.Message({"hello", std::string(""), MsgButtons::YesNo, MsgIcon::None, false}),
            Answer::Cancel);
  // The refused message did not use up the file answer, so this call is in order and only two
  // calls are reported.
  EXPECT_EQ(p.FileDialog({}), std::nullopt);
  FakeDialog dlg;
  EXPECT_FALSE(p.RunModal(dlg));
  ASSERT_EQ(unexpected.size(), 2u);
  EXPECT_NE(unexpected[0].find("hello"), std::string::npos);
  EXPECT_NE(unexpected[1].find("CFakeDlg"), std::string::npos);
  EXPECT_EQ(p.Transcript()[0].Caption(), "");
}

TEST(ScriptedPrompts, WithoutAnInstalledSeamEverythingIsRefusedSilently) {
  Prompts* previous = SetPrompts(nullptr);
  EXPECT_EQ(ShowMessage("x", std::nullopt, MsgButtons::YesNoCancel), Answer::Cancel);
  // Refusal depends on the buttons: Cancel where there is one, otherwise No.
  EXPECT_EQ(ShowMessage("x", std::nullopt, MsgButtons::YesNo), Answer::No);
  EXPECT_EQ(ShowFileDialog({}), std::nullopt);
  // Puts the shared prompts back for the tests that follow.
  SetPrompts(previous);
}

}  // namespace
}  // namespace vtr
