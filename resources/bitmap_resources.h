#pragma once
// The program's bitmap resources by number, as Windows bitmap files built in with Qt's
// resource system (":/bitmaps/<number>.bmp", whatever folder each comes from).
#include <cstdint>
#include <span>

namespace vtr {

// The packed bitmap of resource nId (its header, colour table and rows, after the file
// header); empty when there is none. The bytes stay valid for the life of the program.
std::span<const std::uint8_t> FindBitmapResource(int nId);

// Makes the built-in resources reachable by their ":/" paths (pictures loaded by path).
void EnsureResources();

}  // namespace vtr
