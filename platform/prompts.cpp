/*
 * Keeps one process-wide pointer to the installed prompts and sends the shorthand calls through
 * it. A shorthand builds its request and looks the pointer up at call time, so a later SetPrompts
 * changes who answers the next call.
 */
#include "platform/prompts.h"

#include "platform/codepage.h"

namespace vtr {
namespace {

// Installed when nothing else is: shows nothing and refuses everything, so that code run
// without a user interface never blocks.
class RefusingPrompts : public Prompts {
 public:
  Answer Message(const MessageRequest& r) override {
    switch (r.buttons) {
      case MsgButtons::Ok: return Answer::Ok;
      case MsgButtons::YesNo: return Answer::No;
      case MsgButtons::AbortRetryIgnore: return Answer::Abort;
      default: return Answer::Cancel;
    }
  }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
  bool RunModal(ModalDialog&) override { return false; }
};

RefusingPrompts g_refusing;
Prompts* g_pPrompts = &g_refusing;

}  // namespace

Prompts& GetPrompts() { return *g_pPrompts; }

// The pointer is borrowed: nothing here deletes it, so an installed object must stay alive until
// it is replaced. The built-in one is reported as null, so handing the result back to SetPrompts
// restores what was installed before.
Prompts* SetPrompts(Prompts* prompts) {
  Prompts* old = g_pPrompts;
  g_pPrompts = prompts ? prompts : &g_refusing;
  return old == &g_refusing ? nullptr : old;
}

Answer ShowMessage(const std::string& text, std::optional<std::string> caption, MsgButtons buttons,
                   MsgIcon icon, bool systemModal) {
  MessageRequest r;
  r.text = text;
  r.caption = std::move(caption);
  r.buttons = buttons;
  r.icon = icon;
  r.systemModal = systemModal;
  return GetPrompts().Message(r);
}

void MessageOk(std::string_view utf8Text, MsgIcon icon, bool systemModal) {
  ShowMessage(Cp(utf8Text), std::nullopt, MsgButtons::Ok, icon, systemModal);
}

bool AskYesNo(std::string_view utf8Text) {
  return ShowMessage(Cp(utf8Text), std::string(kAppTitle), MsgButtons::YesNo) == Answer::Yes;
}

}  // namespace vtr
