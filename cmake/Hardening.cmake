# The hardening Debian gives its packages (hardening=+all), for every build
# a player makes from source too: position-independent executables, the
# stack protector, fortified libc calls where optimised, stack clash and
# control-flow protection where the compiler has them, and relocations read
# only after start-up (full RELRO). Windows has ASLR, high-entropy ASLR and
# DEP from the linker's defaults; of the rest, the stack protector applies.
# The sanitizers and the fuzzer instrument the code their own way. A
# WebAssembly module keeps its return addresses and code out of the memory
# it can write, which is what most of these protect.
#
# Sets VELQUIST_HARDENED when the build is hardened, and
# VELQUIST_HARDENING_LEFT_OUT to the points of hardening-check's that it
# does not promise, each as POINT=REASON (tests/haertung_pruefen.sh).
set(VELQUIST_HARDENED OFF)
set(VELQUIST_HARDENING_LEFT_OUT "")
if(NOT VELQUIST_HARDEN OR VELQUIST_INSTRUMENTED OR MSVC OR EMSCRIPTEN)
    return()
endif()

set(VELQUIST_HARDENED ON)
include(CheckCXXCompilerFlag)
add_compile_options(-fstack-protector-strong)
add_link_options(-fstack-protector-strong)
if(MINGW)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "VELQUIST_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
        add_compile_options(${flag})
    endif()
endforeach()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Fortified calls need the optimiser. A builder that sets its own level and
# fortification (Debian's dpkg-buildflags) keeps them; otherwise the build
# types that optimise get them, and the others do not promise them.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
if("${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} $ENV{CPPFLAGS}" MATCHES "_FORTIFY_SOURCE")
elseif(build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$")
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
else()
    list(APPEND VELQUIST_HARDENING_LEFT_OUT
        "fortify=a ${CMAKE_BUILD_TYPE} build is not optimised, and fortified calls need the optimiser")
endif()
