#error "The portable core must not include <windows.h>: keep Windows calls in the Win32 layer."
