# The compiler's warnings for our own targets only, through the interface
# library velquist_warnings; VELQUIST_WERROR makes them errors.
add_library(velquist_warnings INTERFACE)
if(MSVC)
    target_compile_options(velquist_warnings INTERFACE /W4 /permissive- /utf-8)
else()
    target_compile_options(velquist_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
endif()
if(VELQUIST_WERROR)
    target_compile_options(velquist_warnings INTERFACE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
endif()
