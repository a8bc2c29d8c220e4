/*
 * Answers prompts from a queue that a test fills beforehand, and records what was asked. A prompt
 * is added to the transcript first, then Take checks the front of the queue; so an unexpected
 * prompt is recorded too, and gets Cancel, no path or false. Answers are used strictly in the
 * order they were queued, across the different kinds of prompt.
 */
#include "platform/scripted_prompts.h"

#include "platform/codepage.h"

namespace vtr {

std::string ScriptedPrompts::Call::Text() const { return Cp936ToUtf8(message.text); }

std::string ScriptedPrompts::Call::Caption() const {
  return message.caption ? Cp936ToUtf8(*message.caption) : std::string(kAppTitle);
}

ScriptedPrompts& ScriptedPrompts::AnswerMessage(Answer answer) {
  m_queue.emplace_back(answer);
  return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerFile(std::optional<std::string> path) {
  m_queue.emplace_back(std::move(path));
  return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerModal(ModalScript script) {
  m_queue.emplace_back(std::move(script));
  return *this;
}

bool ScriptedPrompts::Take(Kind kind, Queued& out, const std::string& what) {
  // Maps a Kind to the position of its answer type in the Queued variant; the two orders must be
  // kept in step. On a mismatch the front entry stays queued for a later call.
  static constexpr std::size_t kIndex[] = {0, 1, 2};
  if (m_queue.empty() || m_queue.front().index() != kIndex[static_cast<int>(kind)]) {
    if (m_onUnexpected) m_onUnexpected("unexpected prompt: " + what);
    return false;
  }
  out = std::move(m_queue.front());
  m_queue.pop_front();
  return true;
}

Answer ScriptedPrompts::Message(const MessageRequest& request) {
  Call c{Kind::Message, request, {}, {}};
  m_arrCalls.push_back(c);
  Queued q;
  if (!Take(Kind::Message, q, "message \"" + c.Text() + "\"")) return Answer::Cancel;
  return std::get<Answer>(q);
}

std::optional<std::string> ScriptedPrompts::FileDialog(const FileDialogRequest& request) {
  m_arrCalls.push_back(Call{Kind::FileDialog, {}, request, {}});
  Queued q;
  if (!Take(Kind::FileDialog, q, "file dialog \"" + Cp936ToUtf8(request.title) + "\""))
    return std::nullopt;
  return std::get<std::optional<std::string>>(q);
}

bool ScriptedPrompts::RunModal(ModalDialog& dialog) {
  m_arrCalls.push_back(Call{Kind::Modal, {}, {}, dialog.DialogName()});
  Queued q;
  if (!Take(Kind::Modal, q, "dialog " + dialog.DialogName())) return false;
  // Take has already removed this entry, so prompts raised while the script runs are answered from
  // the entries behind it.
  return std::get<ModalScript>(q)(dialog);
}

std::vector<std::string> ScriptedPrompts::MessageTexts() const {
  std::vector<std::string> out;
  for (const Call& c : m_arrCalls)
    if (c.kind == Kind::Message) out.push_back(c.Text());
  return out;
}

void ScriptedPrompts::Clear() {
  // The m_onUnexpected hook is kept.
  m_queue.clear();
  m_arrCalls.clear();
}

}  // namespace vtr
