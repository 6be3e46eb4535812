#pragma once
// The light look the cells of a cell list draw in, shared by every cell
// kind (colour values as COLORREF holds them: 0x00BBGGRR).
#include <cstdint>

namespace qoCellLook {
constexpr uint32_t kGround = 0xFFFFFF;      // a field's ground
constexpr uint32_t kGreyGround = 0xE0E0E0;  // a disabled field's ground
constexpr uint32_t kLight = 0xFFFFFF;       // raised edges
constexpr uint32_t kShade = 0x808080;       // sunken edges, greyed text and lines
}  // namespace qoCellLook
