# Velquist for the browser, built with emscripten against a static Qt
# (scripts/web).

# Qt for the browser is built without exceptions and links with exception
# catching off; the handlers' error boundary in platform/ needs both in our
# code. Emscripten takes the last setting on the link line.
add_compile_options(-fexceptions)
string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -sDISABLE_EXCEPTION_CATCHING=0")
# Debian's emcc optimizes the JavaScript it writes with node, which does not
# look among Debian's node modules (acorn) by itself.
if(IS_DIRECTORY /usr/share/nodejs/acorn)
    set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()

# velquist_link_for_browser(TARGET [ASYNCIFY]): how a Qt program of ours is
# linked for the browser. The browser owns the event loop: the program runs
# no loop inside it (its boxes open without waiting), but a test that waits
# needs emscripten's ASYNCIFY to hand the loop back and come back, at a
# third of the module's size. No code is made from text at run time, so the
# page's Content-Security-Policy need not allow eval.
function(velquist_link_for_browser target)
    target_link_options(${target} PRIVATE "SHELL:-s DYNAMIC_EXECUTION=0")
    if(ARGN STREQUAL "ASYNCIFY")
        target_link_options(${target} PRIVATE "SHELL:-s ASYNCIFY")
    endif()
endfunction()
