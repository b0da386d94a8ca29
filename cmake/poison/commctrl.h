#error "The portable core must not include <commctrl.h>: keep Windows calls in the Win32 layer."
