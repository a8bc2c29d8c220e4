#include "tests/editor/support/fake_main_frame_link.h"

#include "platform/registry.h"

namespace vtr::test {

// As the registry keeps a text: with its terminating zero, read into 255 bytes.
bool FakeMainFrameLink::ReadRegString(const char* pszKey, const std::string& strName,
                                   std::string& strValue) {
  const auto value = RegQueryValue(pszKey ? pszKey : kAppKey, strName, 255);
  if (!value) return false;
  strValue = value->substr(0, value->find('\0'));
  return true;
}

bool FakeMainFrameLink::WriteRegString(const char* pszKey, const std::string& strName,
                                    const std::string& strValue) {
  return RegSetValue(pszKey ? pszKey : kAppKey, strName, strValue + '\0');
}

}  // namespace vtr::test
