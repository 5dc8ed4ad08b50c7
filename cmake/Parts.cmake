# Whether the tests and the benchmarks are built: VELQUIST_BUILD_TESTS and
# VELQUIST_BUILD_BENCH are AUTO, ON or OFF. Sets VELQUIST_TESTS and
# VELQUIST_BENCH.

# velquist_part(RESULT OPTION WHAT FOUND_VARIABLE...): sets RESULT to
# whether the part OPTION stands for is built. AUTO builds it when every
# variable named is true, and says which way it went; ON builds it, and its
# own find_package calls stop the configuration if something is missing.
function(velquist_part result option what)
    string(TOUPPER "${${option}}" choice)
    set(found TRUE)
    foreach(each IN LISTS ARGN)
        if(NOT ${each})
            set(found FALSE)
        endif()
    endforeach()
    if(NOT choice STREQUAL "AUTO")
        set(${result} ${${option}} PARENT_SCOPE)
    elseif(found)
        message(STATUS "${what}: what they need is there, building them (${option}=AUTO)")
        set(${result} ON PARENT_SCOPE)
    else()
        message(STATUS "${what}: not building them, what they need is missing; "
                       "scripts/setup test installs it (${option}=AUTO, ON insists)")
        set(${result} OFF PARENT_SCOPE)
    endif()
endfunction()

if(UNIX AND NOT APPLE AND NOT EMSCRIPTEN)
    find_package(X11 QUIET)
    set(x11_found ${X11_FOUND})
else()
    set(x11_found TRUE)
endif()

if(CMAKE_CROSSCOMPILING AND EXISTS /usr/src/googletest/CMakeLists.txt)
    set(gtest_found TRUE)  # built from Debian's source, see tests/
else()
    find_package(GTest QUIET)
    set(gtest_found ${GTest_FOUND})
endif()
find_package(Qt6 6.4 QUIET COMPONENTS Test)
velquist_part(VELQUIST_TESTS VELQUIST_BUILD_TESTS "The tests" gtest_found Qt6Test_FOUND x11_found)

if(WIN32)
    set(benchmark_found TRUE)  # only the start-up floor, see bench/
elseif(EMSCRIPTEN)
    set(benchmark_found TRUE)  # only the start-up floor, see bench/
else()
    find_package(benchmark QUIET)
    set(benchmark_found ${benchmark_FOUND})
endif()
velquist_part(VELQUIST_BENCH VELQUIST_BUILD_BENCH "The benchmarks" benchmark_found x11_found)
