#pragma once
// What the exchange tests share: a stand-in server, the frame's two texts and the
// exchange working on them, and scripts that fill the exchange's dialogs.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_prompts.h"
#include "model/objects/cvtr_project.h"
#include "shell/exchange/server_exchange.h"
#include "tests/support/fake_app_server.h"

namespace vtr::test {

using EditTexts = std::vector<std::pair<const char*, QString>>;

// Types into the dialog's edits (by objectName) and clicks its button; true when the
// dialog ended accepted.
bool FillAndPress(ModalDialog& dialog, const EditTexts& edits, const char* pszButton = "IDOK");
ScriptedPrompts::ModalScript Fill(EditTexts edits, const char* pszButton = "IDOK");
// The login dialog filled with a user name and password, the server left as shown.
ScriptedPrompts::ModalScript LogIn(const QString& user = QStringLiteral("u"),
                                   const QString& password = QStringLiteral("pw"));

// The texts of the messages shown, in order.
std::vector<std::string> Shown();

// The question each time a submission has waited its step without an answer.
inline const std::string kWaitQuestion =
    "提交流程文件过程已超过5分钟,是否继续等待?\n"
    "注意:如果停止提交,服务器提交进程可能仍继续运行,请及时查询流程已提交情况，防止重复提交!";

// The path of the file part of a multipart upload (its quoted name read as a quoted
// string), and the bytes that came with it.
std::string UploadedPath(const RecordedRequest& request);
std::string UploadedBytes(const RecordedRequest& request);
// The services the server was asked for, in order of arrival.
std::vector<std::string> Services(const FakeAppServer& server);

// A project object with its record, named so.
std::unique_ptr<CVTRProject> NamedProject(const std::string& strName);
// A project file's bytes, as the server sends one.
std::string ProjectFileBytes();
// A project list reply in UTF-8: one project per entry, its values in column order.
std::string ProjectList(const std::vector<std::vector<std::string>>& projects);

// The text (UTF-8) in UTF-16, big or little endian, without a byte order mark.
std::string Utf16(const std::string& utf8, bool bBigEndian);
// The same in UTF-32.
std::string Utf32(const std::string& utf8, bool bBigEndian);

// What a run keeps of earlier logins (the login dialog's texts, the client's cookies)
// forgotten, and no address stored.
void ResetLoginState();

class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override;

  FakeAppServer m_server;
  std::string m_strAppServer;
  std::string m_strLastUser;
  CServerExchange m_exchange{m_strAppServer, m_strLastUser};
};

}  // namespace vtr::test
