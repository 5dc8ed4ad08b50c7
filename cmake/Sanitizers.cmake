# AddressSanitizer and UndefinedBehaviorSanitizer for everything
# (VELQUIST_SANITIZE), and the check that the fuzzer (VELQUIST_FUZZ, built
# in tests/) has the compiler it needs. Sets VELQUIST_INSTRUMENTED when the
# code is instrumented, by these options or by -fsanitize flags of the
# builder's own.
if(VELQUIST_SANITIZE)
    # Any report ends the process with an error, so a test that trips one fails.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(VELQUIST_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELQUIST_FUZZ needs Clang: -DCMAKE_CXX_COMPILER=clang++")
endif()

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
if(VELQUIST_SANITIZE OR VELQUIST_FUZZ
   OR "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} ${CMAKE_EXE_LINKER_FLAGS}" MATCHES "-fsanitize=")
    set(VELQUIST_INSTRUMENTED ON)
else()
    set(VELQUIST_INSTRUMENTED OFF)
endif()
