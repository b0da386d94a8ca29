#error "The portable core must not include <shellapi.h>: keep Windows calls in the Win32 layer."
