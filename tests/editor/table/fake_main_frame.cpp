/*
 * Puts the fake frame's settings texts into the real settings store, where the helpers below look
 * past the frame at what was stored. A null key means kAppKey, the one key the helpers use, so
 * they neither find nor clear a text written under another.
 */
#include "tests/editor/table/fake_main_frame.h"

#include "platform/registry.h"

namespace vtr::test {

// As the registry keeps a text: with its terminating zero, read into 255 bytes.
bool CFakeMainFrame::ReadRegString(const char* pszKey, const std::string& strName,
                                   std::string& strValue) {
  const auto value = RegQueryValue(pszKey ? pszKey : kAppKey, strName, 255);
  if (!value) return false;
  strValue = value->substr(0, value->find('\0'));
  return true;
}

bool CFakeMainFrame::WriteRegString(const char* pszKey, const std::string& strName,
                                    const std::string& strValue) {
  return RegSetValue(pszKey ? pszKey : kAppKey, strName, strValue + '\0');
}

std::string StoredSetting(const std::string& strName) {
  const auto value = RegQueryValue(CFakeMainFrame::kAppKey, strName, 4096);
  return value ? value->substr(0, value->find('\0')) : "<none>";
}

void ClearTableSettings() {
  for (const char* name : {"Task List Columns Display Config", "Flow List Columns Display Config",
                           "Form View Display Config"})
    RegDeleteValue(CFakeMainFrame::kAppKey, name);
}

}  // namespace vtr::test
