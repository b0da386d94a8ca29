#error "The portable core must not include <winbase.h>: keep Windows calls in the Win32 layer."
