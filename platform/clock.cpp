/*
 * Gives today's date, or a fixed one once set, and creates uniquely named files in the temporary
 * folder.
 */
#include "platform/clock.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <vector>

namespace vtr {
namespace {
std::optional<std::string> g_fixedToday;
}

std::string TodayDate() {
  if (g_fixedToday) return *g_fixedToday;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

void SetTodayForTesting(std::optional<std::string> date) { g_fixedToday = std::move(date); }

std::string TempFolder() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::temp_directory_path(ec);
  if (ec) p = "/tmp";
  // weakly_canonical resets ec, so the test below asks about this step alone and keeps p if it
  // fails.
  std::filesystem::path canon = std::filesystem::weakly_canonical(p, ec);
  std::string s = (ec ? p : canon).lexically_normal().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string MakeTempFile(const std::string& prefix, const std::string& suffix) {
  std::string tmpl = TempFolder() + prefix + "XXXXXX" + suffix;
  // mkstemps overwrites the X's in place and needs a writable, null-terminated buffer; the suffix
  // length tells it where they end.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  ::close(fd);
  return name.data();
}

}  // namespace vtr
