#pragma once

namespace jostlebar {

// Where a window of `windowExtent` starts so that it sits in the middle of
// `screenExtent`: half the difference, a half going to the even neighbour
// (306.5 gives 306, 287.5 gives 288).
[[nodiscard]] int centredStart(int screenExtent, int windowExtent) noexcept;

}  // namespace jostlebar
