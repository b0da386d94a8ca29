#error "The portable core must not include <windef.h>: keep Windows calls in the Win32 layer."
