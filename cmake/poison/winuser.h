#error "The portable core must not include <winuser.h>: keep Windows calls in the Win32 layer."
