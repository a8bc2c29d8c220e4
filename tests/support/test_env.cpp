/*
 * Sets up a private root folder for the process and gives each test its own prompt script.
 * InstallTestEnvironment makes the root, points the environment variables at it and registers a
 * listener; the listener installs fresh prompts as a test starts, then checks and removes them as
 * it ends. TempDir builds its paths on the root, so installation must come first.
 */
#include "tests/support/test_env.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace vtr::test {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<ScriptedPrompts> g_pPrompts;
std::string g_root;
int g_nDirs = 0;

class PromptListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    g_pPrompts = std::make_unique<ScriptedPrompts>();
    g_pPrompts->m_onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    SetPrompts(g_pPrompts.get());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (g_pPrompts && g_pPrompts->Pending() != 0)
      ADD_FAILURE() << g_pPrompts->Pending() << " scripted prompt answer(s) left unused";
    // Detached first, so that the seam is not left pointing to a destroyed object.
    SetPrompts(nullptr);
    g_pPrompts.reset();
  }
};

void RemoveRoot() {
  // Taking an error code keeps a failed removal at exit from throwing.
  std::error_code ec;
  if (!g_root.empty()) fs::remove_all(g_root, ec);
}

}  // namespace

ScriptedPrompts& Prompts() {
  // Outside a running test there is no script yet; this one does not get the failure handler set
  // at test start, and the next test start replaces it.
  if (!g_pPrompts) {
    g_pPrompts = std::make_unique<ScriptedPrompts>();
    SetPrompts(g_pPrompts.get());
  }
  return *g_pPrompts;
}

std::string TempDir() {
  std::string dir = g_root + "/t" + std::to_string(++g_nDirs);
  fs::create_directories(dir);
  return dir;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void InstallTestEnvironment() {
  std::string base = (fs::temp_directory_path() / "vantrel-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> name(base.begin(), base.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) std::abort();
  g_root = name.data();
  std::atexit(RemoveRoot);
  // Never the user's own settings, and a temporary folder of our own.
  fs::create_directories(g_root + "/config");
  fs::create_directories(g_root + "/runtime");
  // Qt wants its runtime folder private, as the system makes it.
  fs::permissions(g_root + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directories(g_root + "/tmp");
  ::setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (g_root + "/runtime").c_str(), 1);
  ::setenv("TMPDIR", (g_root + "/tmp").c_str(), 1);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PromptListener);
}

}  // namespace vtr::test
