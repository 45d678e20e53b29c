# Sourced: picks the Wine to test with.
# 32-bit Wine needs a kernel that runs 32-bit Linux executables; some
# machines have none. There the Windows tests run on the x86_64 build under
# 64-bit Wine (the deliverables are still the i686 build).
if [ -z "${QZ_WINEARCH:-}" ]; then
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    QZ_WINEARCH=win32
  else
    QZ_WINEARCH=win64
  fi
fi
if [ "$QZ_WINEARCH" = win32 ]; then
  QZ_WINE=wine
  QZ_WINDOWS_TEST_PRESET=windows
else
  QZ_WINE=/usr/lib/wine/wine64
  [ -x "$QZ_WINE" ] || QZ_WINE=wine64
  QZ_WINDOWS_TEST_PRESET=windows64
fi
export QZ_WINEARCH QZ_WINE QZ_WINDOWS_TEST_PRESET
