#pragma once
// Placeholder until the resources land.
namespace jostlebar {
inline constexpr wchar_t kVersionText[] = L"0.2.0";
}
