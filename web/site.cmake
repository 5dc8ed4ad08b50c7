# Run by web/CMakeLists.txt: copies the site's files from the sources
# (QUELLE) and beside the module (MODUL) into ZIEL, and writes the service
# worker with their list and a version made of their hash.
file(REMOVE_RECURSE ${ZIEL})
file(MAKE_DIRECTORY ${ZIEL})
foreach(datei index.html start.js velquist.css manifest.webmanifest)
    configure_file(${QUELLE}/web/${datei} ${ZIEL}/${datei} COPYONLY)
endforeach()
configure_file(${QUELLE}/desktop/de.velquist.Velquist.svg ${ZIEL}/velquist.svg COPYONLY)
foreach(groesse 48 128 256)
    configure_file(${QUELLE}/desktop/icons/de.velquist.Velquist-${groesse}.png
        ${ZIEL}/velquist-${groesse}.png COPYONLY)
endforeach()
# The module and its loader; nothing of Qt's own page.
get_filename_component(modul_ordner ${MODUL} DIRECTORY)
foreach(datei velquist.js velquist.wasm)
    configure_file(${modul_ordner}/${datei} ${ZIEL}/${datei} COPYONLY)
endforeach()

file(GLOB dateien RELATIVE ${ZIEL} ${ZIEL}/*)
list(SORT dateien)
set(liste "\"./\"")
set(alle "")
foreach(datei IN LISTS dateien)
    file(SHA256 ${ZIEL}/${datei} summe)
    string(APPEND alle "${datei} ${summe}\n")
    string(APPEND liste ", \"${datei}\"")
endforeach()
string(SHA256 VERSION "${alle}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
set(DATEIEN ${liste})
configure_file(${QUELLE}/web/sw.js.in ${ZIEL}/sw.js @ONLY)
