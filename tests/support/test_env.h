#pragma once
// What every test process gets: settings and the temporary folder redirected to a folder
// of its own, and a scripted prompt seam, fresh for each test, that fails the test on any
// prompt it was not told to expect and on any answer left unused.
#include <string>

#include "platform/scripted_prompts.h"

namespace vtr::test {

ScriptedPrompts& Prompts();

// A fresh, empty folder for this test (removed when the process ends).
std::string TempDir();

// Writes and reads whole files, for fixtures.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Installs the environment; called by the test mains before the tests run.
void InstallTestEnvironment();

}  // namespace vtr::test
