#pragma once
// A Prompts for tests: answers from a queue, a transcript of every call with its exact
// texts, and a failure hook for any call the test did not expect (instead of blocking).
#include <concepts>
#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/prompts.h"

namespace vtr {

class ScriptedPrompts : public Prompts {
 public:
  enum class Kind { Message, FileDialog, Modal };

  struct Call {
    Kind kind;
    MessageRequest message;        // Kind::Message
    FileDialogRequest file;        // Kind::FileDialog
    std::string dialogName;        // Kind::Modal
    // The message text and caption in UTF-8, for readable assertions.
    std::string Text() const;
    std::string Caption() const;
  };

  using ModalScript = std::function<bool(ModalDialog&)>;

  // Queue the answer to the next call of that kind. A call whose kind does not match
  // the front of the queue, or that finds the queue empty, is unexpected.
  ScriptedPrompts& AnswerMessage(Answer answer);
  ScriptedPrompts& AnswerFile(std::optional<std::string> path);
  ScriptedPrompts& AnswerModal(ModalScript script);
  // Only a real bool, so that a lambda never converts to it.
  template <class B>
    requires std::same_as<B, bool>
  ScriptedPrompts& AnswerModal(B accepted) {
    return AnswerModal(ModalScript([accepted](ModalDialog&) { return accepted; }));
  }

  Answer Message(const MessageRequest& request) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  bool RunModal(ModalDialog& dialog) override;

  const std::vector<Call>& Transcript() const { return m_arrCalls; }
  std::vector<std::string> MessageTexts() const;  // UTF-8, in order
  std::size_t Pending() const { return m_queue.size(); }
  void Clear();

  // Called with a description of every unexpected call; tests make it fail.
  std::function<void(const std::string&)> m_onUnexpected;

 private:
  using Queued = std::variant<Answer, std::optional<std::string>, ModalScript>;
  bool Take(Kind kind, Queued& out, const std::string& what);

  std::deque<Queued> m_queue;
  std::vector<Call> m_arrCalls;
};

}  // namespace vtr
