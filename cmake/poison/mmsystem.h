#error "The portable core must not include <mmsystem.h>: keep Windows calls in the Win32 layer."
