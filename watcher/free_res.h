#pragma once

#include <cstdint>

// Free system, GDI and User resources in percent, as the 16-bit user module of
// the Windows 9x family reports them. Every call loads and releases the
// modules it needs; a failure raises forms::Exception.
[[nodiscard]] std::uint16_t GetFreeRes(std::uint16_t kind);
[[nodiscard]] std::int32_t FreeSystemRes();
[[nodiscard]] std::int32_t FreeGDIRes();
[[nodiscard]] std::int32_t FreeUserRes();

// True on the NT family, where the 16-bit services do not exist.
[[nodiscard]] bool IsWinNT();
