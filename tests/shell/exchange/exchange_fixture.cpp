#include "tests/shell/exchange/exchange_fixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "model/files/vtr_record_file.h"
#include "model/records/vtr_project.h"
#include "platform/registry.h"
#include "server/http_client.h"
#include "shell/exchange/dlg_submit.h"
#include "tests/support/test_env.h"

namespace vtr::test {

// A dialog that refuses the click stays open without being accepted, so the answer is false and
// the script may go on using it. A missing edit or button fails the test but does not crash it.
bool FillAndPress(ModalDialog& dialog, const EditTexts& edits, const char* pszButton) {
  auto* pDialog = static_cast<QDialog*>(dialog.Object());
  for (const auto& [pszName, text] : edits) {
    auto* pEdit = pDialog->findChild<QLineEdit*>(QString::fromLatin1(pszName));
    EXPECT_NE(pEdit, nullptr) << pszName;
    if (pEdit) pEdit->setText(text);
  }
  auto* pButton = pDialog->findChild<QPushButton*>(QString::fromLatin1(pszButton));
  EXPECT_NE(pButton, nullptr) << pszButton;
  if (pButton) pButton->click();
  return pDialog->result() == QDialog::Accepted;
}

ScriptedPrompts::ModalScript Fill(EditTexts edits, const char* pszButton) {
  // The edits move into the closure because it outlives this call. The button name is kept as a
  // pointer, so it has to be a literal or live as long.
  return [edits = std::move(edits), pszButton](ModalDialog& dialog) {
    return FillAndPress(dialog, edits, pszButton);
  };
}

ScriptedPrompts::ModalScript LogIn(const QString& user, const QString& password) {
  return Fill({{"IDC_USER", user}, {"IDC_PASSWORD", password}});
}

std::vector<std::string> Shown() { return Prompts().MessageTexts(); }

void ResetLoginState() {
  GenericHTTPClient::ForgetCookies();
  RegDeleteValue("Software\\Halvorne\\Vantrel\\Settings", "appserver");
  g_dlgSubmit = CSubmitLogin();
}

void ExchangeTest::SetUp() {
  ResetLoginState();
  m_strAppServer = m_server.Address();
  m_exchange.m_waitStep = std::chrono::milliseconds(20);
  m_exchange.m_limits.nStallSeconds = 2;
}

std::string UploadedPath(const RecordedRequest& request) {
  const std::string& body = request.strBody;
  std::size_t at = body.find("filename=\"");
  if (at == std::string::npos) return {};
  std::string out;
  for (at += 10; at < body.size() && body[at] != '"'; ++at) {
    if (body[at] == '\\' && at + 1 < body.size()) ++at;
    out += body[at];
  }
  return out;
}

std::string UploadedBytes(const RecordedRequest& request) {
  const std::string& body = request.strBody;
  // Searching from the file name on finds the blank line that ends the file part's own headers,
  // not that of an earlier part.
  const std::size_t at = body.find("\r\n\r\n", body.find("filename=\""));
  // Searched from the back, so file bytes that contain the same text do not cut the result short.
  const std::size_t end = body.rfind("\r\n----MULTI-PARTS-FORM-DATA-BOUNDARY--");
  return at == std::string::npos || end == std::string::npos ? std::string() : body.substr(at + 4, end - at - 4);
}

std::unique_ptr<CVTRProject> NamedProject(const std::string& strName) {
  auto pProject = std::make_unique<CVTRProject>(strName);
  pProject->m_pRecord = new VTRProject;
  pProject->m_pRecord->SetString("Name", strName);
  pProject->BindCollections();
  return pProject;
}

std::string ProjectFileBytes() {
  VTRProject record;
  record.SetString("Name", "Fetched");
  std::string bytes;
  EXPECT_TRUE(WriteRecordBytes(FileProject, record, bytes));
  return bytes;
}

std::string ProjectList(const std::vector<std::vector<std::string>>& projects) {
  static const char* const kKeys[] = {"name", "projectversion", "ModifyDate", "EffectiveDate",
                                      "Modifyuser", "URL"};
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><projects>";
  for (const auto& values : projects) {
    out += "<project>";
    for (std::size_t i = 0; i < values.size(); ++i)
      out += std::string("<p name=\"") + kKeys[i] + "\">" + values[i] + "</p>";
    out += "</project>";
  }
  return out + "</projects>";
}

std::string Utf16(const std::string& utf8, bool bBigEndian) {
  std::string out;
  for (QChar ch : QString::fromStdString(utf8)) {
    const char16_t c = ch.unicode();
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bBigEndian ? hi : lo;
    out += bBigEndian ? lo : hi;
  }
  return out;
}

std::string Utf32(const std::string& utf8, bool bBigEndian) {
  std::string out;
  for (const char32_t c : QString::fromStdString(utf8).toUcs4())
    for (int i = 0; i < 4; ++i) out += static_cast<char>(c >> (8 * (bBigEndian ? 3 - i : i)));
  return out;
}

std::vector<std::string> Services(const FakeAppServer& server) {
  std::vector<std::string> out;
  for (const RecordedRequest& r : server.Requests()) out.push_back(r.strService);
  return out;
}

}  // namespace vtr::test
