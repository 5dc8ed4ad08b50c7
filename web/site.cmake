# Run by web/CMakeLists.txt, which names the site's files: copies them from
# the sources (SOURCE_DIR; SOURCES, PATH>NAME entries) and from beside the
# module (MODULE; MODULE_FILES) and the font (FONT) into SITE, draws the
# window into the page with NODE (NODE_MODULES: where domino is), and writes the service worker
# with their list and a version made of their hash. Lists come with |
# between their entries.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
string(REPLACE "|" ";" sources "${SOURCES}")
foreach(entry IN LISTS sources)
    string(REPLACE ">" ";" pair "${entry}")
    list(GET pair 0 path)
    list(GET pair 1 name)
    configure_file(${SOURCE_DIR}/${path} ${SITE}/${name} COPYONLY)
endforeach()
# The module and its script, and the font under the path the program asks for.
get_filename_component(module_dir ${MODULE} DIRECTORY)
string(REPLACE "|" ";" module_files "${MODULE_FILES}")
foreach(name IN LISTS module_files)
    configure_file(${module_dir}/${name} ${SITE}/${name} COPYONLY)
endforeach()

configure_file(${FONT} ${SITE}/schrift/LiberationSans-Regular.ttf COPYONLY)

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_MODULES}
            ${NODE} ${SOURCE_DIR}/web/vorzeichnen.js ${SITE}/velquist.js ${SITE}/index.html ${SITE}/velquist.css
    RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
    message(FATAL_ERROR "The window could not be drawn into the page (web/vorzeichnen.js): ${drawn}")
endif()

file(GLOB_RECURSE names RELATIVE ${SITE} ${SITE}/*)
list(SORT names)
set(FILES "\"./\"")
set(hashes "")
foreach(name IN LISTS names)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
    string(APPEND FILES ", \"${name}\"")
endforeach()
string(SHA256 VERSION "${hashes}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
configure_file(${SOURCE_DIR}/web/sw.js.in ${SITE}/sw.js @ONLY)
