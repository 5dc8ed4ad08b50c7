# Velquist for the browser, built with emscripten against the platform
# layer's backend on the page's own elements (platform/web/); scripts/web.

# The handlers' error boundary in platform/ catches C++ exceptions, which
# emscripten leaves out unless asked. It takes the last setting on the link
# line.
add_compile_options(-fexceptions)
string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -sDISABLE_EXCEPTION_CATCHING=0")
# Debian's emcc optimizes the JavaScript it writes with node, which does not
# look among Debian's node modules (acorn) by itself.
if(IS_DIRECTORY /usr/share/nodejs/acorn)
    set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()

# velquist_link_for_browser(TARGET): how the program is linked for the page.
# Its bindings to the page (embind) make no code from text at run time, so
# the page's Content-Security-Policy need not allow eval; the page's events
# reach it through platform/web/listen.js. The module is what a player
# downloads: it is optimised for size. Its memory starts small (64 KiB: a
# 16 KiB stack, some 21 KiB of data and the first of the heap) and grows
# with the list, where emscripten's defaults would take 5 MiB of stack in
# 16 MiB. The program needs less than 2 KiB of stack (the site test and the
# random walk pass with 2 KiB in every engine; the start fails with 512
# bytes). The stack grows down towards the data, so every function checks
# its frame against the stack's end: a program that outgrew it ends at
# once, and its tests fail, instead of writing over its data.
function(velquist_link_for_browser target)
    target_compile_options(velquist_platform PRIVATE -Oz)
    target_link_options(${target} PRIVATE --bind -Oz
        "SHELL:-s DYNAMIC_EXECUTION=0" "SHELL:-s ENVIRONMENT=web"
        "SHELL:-s TOTAL_STACK=16384" "SHELL:-s STACK_OVERFLOW_CHECK=2"
        "SHELL:-s INITIAL_MEMORY=65536" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
        "SHELL:-s INCOMING_MODULE_JS_API=[onExit,onRuntimeInitialized,locateFile]"
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/web/listen.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        ${PROJECT_SOURCE_DIR}/platform/web/listen.js)
endfunction()
