# velquist.exe, cross-built with MinGW-w64 (scripts/windows): one
# self-contained exe, the same from the same sources wherever and whenever
# it is built.

# The C and C++ runtimes and winpthread linked in, so that it imports only
# DLLs every Windows has.
add_link_options(-static)
# No link time in its header, no build folder in what the compiler writes.
add_link_options(LINKER:--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=build -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
