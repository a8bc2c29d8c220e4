#pragma once
// The prompt seam: every message box, file dialog and modal dialog of the program goes
// through the installed Prompts, so that tests can answer them headless and read back
// exactly what was shown. Texts are model text (code page 936); paths are native bytes.
#include <optional>
#include <string>
#include <string_view>

namespace vtr {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Error, Question };
// Numbered as the Win32 dialog ids, which some callers compare with.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
  std::string text;
  std::optional<std::string> caption;  // none: the application title "Vantrel"
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
  bool systemModal = false;
};

struct FileDialogRequest {
  bool save = false;            // Save As dialog, else Open
  std::string title;            // empty: the dialog's standard title
  std::string filter;           // "描述|*.vqp|描述|*.vqf||" style, as the callers give it
  std::string defaultExt;       // without the point; added when the typed name has none
  std::string initialName;      // model text, shown in the name field
  std::string initialDir;       // native path; empty: the dialog's choice
  bool overwritePrompt = false; // ask before replacing an existing file
  bool mayNotExist = false;     // Open: accept a name that does not exist yet (New)
};

// A modal dialog of our own. The Qt side wraps a QDialog; tests reach the concrete
// dialog through `Object()` to fill it in before they accept it.
class ModalDialog {
 public:
  virtual ~ModalDialog() = default;
  virtual std::string DialogName() const = 0;  // the object name, for transcripts
  virtual bool ExecModal() = 0;                // runs it for real
  virtual void* Object() = 0;                  // the QDialog (or other) behind it
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual Answer Message(const MessageRequest& request) = 0;
  virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
  virtual bool RunModal(ModalDialog& dialog) = 0;
};

// The installed seam; the program installs the Qt one at start, tests a scripted one.
Prompts& GetPrompts();
// Returns the previous one. Null restores the default, which refuses everything
// (Cancel, no path, not accepted) without showing anything.
Prompts* SetPrompts(Prompts* prompts);

// Shorthands.
Answer ShowMessage(const std::string& text, std::optional<std::string> caption = std::nullopt,
                   MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                   bool systemModal = false);
inline std::optional<std::string> ShowFileDialog(const FileDialogRequest& r) {
  return GetPrompts().FileDialog(r);
}
inline bool RunModal(ModalDialog& d) { return GetPrompts().RunModal(d); }

// A system text, written as UTF-8 in the source and shown as model text: with an OK button
// under the application title.
void MessageOk(std::string_view utf8Text, MsgIcon icon = MsgIcon::None, bool systemModal = false);
// A question with Yes and No under the caption "Vantrel": true for Yes.
bool AskYesNo(std::string_view utf8Text);

// The application title shown by messages without a caption.
inline constexpr const char* kAppTitle = "Vantrel";

}  // namespace vtr
