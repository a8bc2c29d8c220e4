// The server's project list, parsed as the fetch dialog opens: replies of 1, 4 and 16 MB
// (16 MB is the most the designer reads) of three shapes: one row per project with all
// its columns, one project of many names, and projects nested in each other's names.
// Each figure is the best of a few runs beside the target; growing the reply four times
// should grow the time about four times.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/best_of.h"
#include "server/xml_reply.h"

namespace {

using vtr::bench::BestMs;
using vtr::bench::Fail;

// The target: the largest reply the designer reads, parsed in under a second.
constexpr double kTargetMs = 1000.0;
constexpr std::size_t kTargetBytes = std::size_t{16} << 20;

std::string Projects(std::size_t nBytes) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><projects>";
  for (int i = 0; s.size() < nBytes; ++i) {
    const std::string n = std::to_string(i);
    s += "<project><p name=\"name\">工程" + n + "</p><p name=\"projectversion\">" + n +
         "</p><p name=\"ModifyDate\">2024-05-06</p><p name=\"EffectiveDate\">2024-06-01</p>"
         "<p name=\"Modifyuser\">li</p><p name=\"URL\">u" + n + "</p></project>";
  }
  return s + "</projects>";
}

std::string ManyNames(std::size_t nBytes) {
  std::string s = "<projects><project>";
  for (int i = 0; s.size() < nBytes; ++i) s += "<c name=\"name\">" + std::to_string(i) + "</c>";
  return s + "</project></projects>";
}

std::string Nested(std::size_t nBytes) {
  std::string s;
  int n = 0;
  for (; s.size() < nBytes / 2; ++n) s += "<projects><project><c name=\"name\">L" + std::to_string(n);
  for (int i = 0; i < n; ++i) s += "</c></project></projects>";
  return s;
}

}  // namespace

int main() {
  struct Shape {
    const char* what;
    std::string (*make)(std::size_t);
  };
  const Shape shapes[] = {{"projects of 6 columns", Projects},
                          {"names in one project", ManyNames},
                          {"nested projects", Nested}};
  std::printf("target: a %zu MB reply of any shape parsed in under %.0f ms\n", kTargetBytes >> 20,
              kTargetMs);
  for (const Shape& shape : shapes) {
    for (std::size_t nMb : {1, 4, 16}) {
      const std::string body = shape.make(nMb << 20);
      std::size_t nRows = 0;
      const double ms = BestMs([&] {
        std::vector<vtr::ProjectRow> rows;
        if (!vtr::ParseProjectList(body, rows)) Fail("a project list did not parse");
        nRows = rows.size();
      });
      std::printf("parse %-22s %5.1f MB %8zu rows %8.1f ms  %6.1f ms/MB%s\n", shape.what,
                  body.size() / 1048576.0, nRows, ms, ms / (body.size() / 1048576.0),
                  nMb == 16 ? (ms < kTargetMs ? "  within target" : "  OVER TARGET") : "");
    }
  }
  return 0;
}
