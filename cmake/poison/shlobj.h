#error "The portable core must not include <shlobj.h>: keep Windows calls in the Win32 layer."
