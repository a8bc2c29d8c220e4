#include "resources/bitmap_resources.h"

#include <map>
#include <mutex>

#include <QByteArray>
#include <QResource>
#include <QString>

// Resources in a static library are linked in only when something refers to them.
static void InitVantrelResources() { Q_INIT_RESOURCE(vtr_resources); }

namespace vtr {
namespace {

constexpr std::size_t kFileHeaderSize = 14;  // "BM", size, two reserved words, bits offset

}  // namespace

void EnsureResources() {
  static std::once_flag s_init;
  std::call_once(s_init, InitVantrelResources);
}

std::span<const std::uint8_t> FindBitmapResource(int nId) {
  EnsureResources();
  // Kept for the life of the program: callers hold pointers into these bytes.
  static std::mutex s_mutex;
  static std::map<int, QByteArray> s_cache;
  std::lock_guard<std::mutex> lock(s_mutex);
  auto it = s_cache.find(nId);
  if (it == s_cache.end()) {
    QResource resource(QStringLiteral(":/bitmaps/%1.bmp").arg(nId));
    QByteArray bytes = resource.isValid() ? resource.uncompressedData() : QByteArray();
    it = s_cache.emplace(nId, bytes).first;
  }
  const QByteArray& bytes = it->second;
  if (static_cast<std::size_t>(bytes.size()) <= kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
    return {};
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  return {data + kFileHeaderSize, static_cast<std::size_t>(bytes.size()) - kFileHeaderSize};
}

}  // namespace vtr
