#pragma once
// The settings store in place of the registry under the current user. A key is a file
// under $XDG_CONFIG_HOME (default ~/.config) in Halvorne/Vantrel/; its values keep their
// bytes. Key paths are written as the registry's ("Software\Halvorne\Vantrel\Settings").
// Nothing is volatile: every value survives a restart, whatever option created its key.
#include <cstddef>
#include <optional>
#include <string>

namespace vtr {

// The file that holds a key, for messages and tests.
std::string RegKeyFile(const std::string& keyPath);

bool RegKeyExists(const std::string& keyPath);
// Creates the key when it does not exist; true when it exists afterwards.
bool RegCreateKey(const std::string& keyPath);

// The value's bytes, or nothing when the key or value is missing, unreadable, or
// longer than `limit` bytes.
std::optional<std::string> RegQueryValue(const std::string& keyPath, const std::string& name,
                                         std::size_t limit);
// Creates the key when needed; false when the store could not be written.
bool RegSetValue(const std::string& keyPath, const std::string& name, const std::string& bytes);
bool RegDeleteValue(const std::string& keyPath, const std::string& name);

// The settings folder itself (Halvorne/Vantrel under the configuration folder).
std::string RegRootFolder();

}  // namespace vtr
