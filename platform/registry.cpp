/*
 * Keeps registry-style keys as small text files, one file per key. A key path is reduced to its
 * components and turned into a file path below the settings folder; reading loads and decodes the
 * whole file, and changing a value loads it, edits the list in memory and writes the whole file
 * again. Nothing is cached between calls, so each call sees what the file holds at that moment.
 * Value names are matched without regard to ASCII case.
 */
#include "platform/registry.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/safe_file.h"

namespace vtr {
namespace {

namespace fs = std::filesystem;
using Values = std::vector<std::pair<std::string, std::string>>;

constexpr std::size_t kKeyFileLimit = 4 << 20;
constexpr char kHex[] = "0123456789ABCDEF";

// Key files are plain text: one "name=value" line per value, every byte that is not a
// printable ASCII character (and "%", "=", and "#", which would begin a comment line)
// written as %XX, so names and values keep their bytes.
std::string Escape(const std::string& s) {
  // The bytes are taken as unsigned char because a negative char would index outside kHex. "a=b"
  // becomes "a%3Db", and a line feed becomes %0A, so a value can never break its line.
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '%' && c != '=' && c != '#') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reverses Escape, and also takes lower-case hex digits. False for a "%" without two hex digits
// after it; `out` then holds only the part decoded so far.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out.push_back(s[i]);
      continue;
    }
    if (i + 2 >= s.size()) return false;
    int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Splits at backslashes, drops empty components and then the common prefix, so full and short
// paths name the same key: "Software\Halvorne\Vantrel\Settings" and "Settings" both give
// {"Settings"}, which RegKeyFile turns into Settings.key. The prefix alone leaves no components,
// and RegKeyFile then uses Vantrel.key.
std::vector<std::string> KeyComponents(const std::string& keyPath) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= keyPath.size()) {
    std::size_t end = keyPath.find('\\', start);
    if (end == std::string::npos) end = keyPath.size();
    if (end > start) parts.push_back(keyPath.substr(start, end - start));
    start = end + 1;
  }
  if (!parts.empty() && StrEqualNoCase(parts[0], "Software")) parts.erase(parts.begin());
  if (parts.size() >= 2 && StrEqualNoCase(parts[0], "Halvorne") && StrEqualNoCase(parts[1], "Vantrel"))
    parts.erase(parts.begin(), parts.begin() + 2);
  return parts;
}

// A file-name-safe form of one key component.
std::string SafeComponent(const std::string& c) {
  // A slash would otherwise start a new folder level, and a component "." or ".." would lead to
  // another folder; ".." becomes "%2E.".
  std::string out;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == '/' || (i == 0 && (c == "." || c == "..")))
      out.append(c[i] == '/' ? "%2F" : "%2E");
    else
      out.push_back(c[i]);
  }
  return out;
}

bool Load(const std::string& file, Values& values) {
  values.clear();
  std::optional<std::string> text = ReadWholeFile(file, kKeyFileLimit);
  if (!text) return false;
  std::size_t pos = 0;
  while (pos < text->size()) {
    std::size_t end = text->find('\n', pos);
    if (end == std::string::npos) end = text->size();
    std::string_view line(text->data() + pos, end - pos);
    pos = end + 1;
    // The first "=" is the separator, since Escape never leaves one in a name. A line that does
    // not decode is skipped without failing the load, so the next Store leaves it out.
    std::size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string_view::npos) continue;
    std::string name, value;
    if (Unescape(line.substr(0, eq), name) && Unescape(line.substr(eq + 1), value))
      values.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

bool Store(const std::string& file, const Values& values) {
  std::string text = "# Vantrel Designer settings\n";
  for (const auto& [name, value] : values) text += Escape(name) + "=" + Escape(value) + "\n";
  return SaveBytesSafely(file, text);
}

}  // namespace

std::string RegRootFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // An empty variable counts as unset, for HOME as well; with neither, the folder lies under the
  // current directory.
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.config";
  }
  return base + "/Halvorne/Vantrel";
}

std::string RegKeyFile(const std::string& keyPath) {
  std::vector<std::string> parts = KeyComponents(keyPath);
  std::string file = RegRootFolder();
  if (parts.empty()) return file + "/Vantrel.key";
  for (const std::string& p : parts) {
    file.push_back('/');
    file.append(SafeComponent(p));
  }
  return file + ".key";
}

bool RegKeyExists(const std::string& keyPath) {
  std::error_code ec;
  return fs::is_regular_file(RegKeyFile(keyPath), ec);
}

bool RegCreateKey(const std::string& keyPath) {
  if (RegKeyExists(keyPath)) return true;
  std::string file = RegKeyFile(keyPath);
  std::error_code ec;
  // The save fails when the folder is missing, so it is made first. An error here needs no check
  // of its own, because Store then reports false.
  fs::create_directories(fs::path(file).parent_path(), ec);
  return Store(file, {});
}

std::optional<std::string> RegQueryValue(const std::string& keyPath, const std::string& name,
                                         std::size_t limit) {
  Values values;
  if (!Load(RegKeyFile(keyPath), values)) return std::nullopt;
  for (const auto& [n, v] : values)
    if (StrEqualNoCase(n, name)) {
      // The limit applies to the decoded bytes, not to the longer %XX form; a value of exactly
      // `limit` bytes is returned.
      if (v.size() > limit) return std::nullopt;
      return v;
    }
  return std::nullopt;
}

bool RegSetValue(const std::string& keyPath, const std::string& name, const std::string& bytes) {
  if (!RegCreateKey(keyPath)) return false;
  std::string file = RegKeyFile(keyPath);
  Values values;
  // Stopping here matters: going on with an empty list would replace an unreadable or oversized
  // file with this single value.
  if (!Load(file, values)) return false;
  bool found = false;
  for (auto& [n, v] : values)
    if (StrEqualNoCase(n, name)) {
      // An unchanged value costs no rewrite: every save writes the recent list.
      if (v == bytes) return true;
      v = bytes;
      found = true;
      break;
    }
  if (!found) values.emplace_back(name, bytes);
  return Store(file, values);
}

bool RegDeleteValue(const std::string& keyPath, const std::string& name) {
  std::string file = RegKeyFile(keyPath);
  Values values;
  if (!Load(file, values)) return false;
  // A value that is not there counts as deleted and costs no rewrite, whereas a missing key file
  // has already returned false above.
  if (std::erase_if(values, [&](const auto& nv) { return StrEqualNoCase(nv.first, name); }) == 0) return true;
  return Store(file, values);
}

}  // namespace vtr
