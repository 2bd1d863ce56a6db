# Installed layout (the three folders are cache variables; the Debian package sets them to
# games, lib/games/zorvanti and share/games/zorvanti):
#   ZORVANTI_PROGRAM_DIR (lib/zorvanti)
#         the program folder: the program, its audio module libzorvanti-audio.so, and voice/ and
#         taustat/ as relative links to the data folder. The game finds its media and its module
#         beside its executable; Qt reads /proc/self/exe, so that is where the program lies, not
#         where a link to it lies.
#   ZORVANTI_DATA_DIR (share/zorvanti)
#         voice/ and taustat/ themselves: sounds, music and pictures, the same on every machine
#   ZORVANTI_BIN_DIR (bin)
#         zorvanti, a relative link to the program
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man6, share/doc/zorvanti

include(GNUInstallDirs)

set(ZORVANTI_APP_ID org.zorvanti.Zorvanti)
set(ZORVANTI_BIN_DIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
  "Where the link that starts the game goes, under the prefix")
# Not a multiarch libdir: the folder holds the program and its module, nothing to link against.
set(ZORVANTI_PROGRAM_DIR lib/zorvanti CACHE STRING
  "The program folder (program, audio module, links to the media), under the prefix")
set(ZORVANTI_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zorvanti CACHE STRING
  "The architecture-independent media (voice/, taustat/), under the prefix")

install(TARGETS zorvanti RUNTIME DESTINATION ${ZORVANTI_PROGRAM_DIR})
install(TARGETS zorvanti-audio LIBRARY DESTINATION ${ZORVANTI_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/voice ${CMAKE_SOURCE_DIR}/taustat
        DESTINATION ${ZORVANTI_DATA_DIR})

# The links are made in the build tree and installed as links, so they stay relative
# and move with the prefix (and into the package).
function(zorvanti_install_link from_dir name to)
  file(RELATIVE_PATH target /${from_dir} /${to})
  set(link ${CMAKE_BINARY_DIR}/install-links/${from_dir}/${name})
  get_filename_component(link_dir ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${link_dir})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${from_dir})
endfunction()
zorvanti_install_link(${ZORVANTI_BIN_DIR} zorvanti ${ZORVANTI_PROGRAM_DIR}/zorvanti)
foreach(dir voice taustat)
  zorvanti_install_link(${ZORVANTI_PROGRAM_DIR} ${dir} ${ZORVANTI_DATA_DIR}/${dir})
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/data/${ZORVANTI_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${ZORVANTI_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn as zorvanti.*; installed under the application id, the name the
# desktop entry and the metainfo use.
file(GLOB zorvanti_icon_sizes RELATIVE ${CMAKE_SOURCE_DIR}/data/icons/hicolor
     ${CMAKE_SOURCE_DIR}/data/icons/hicolor/*)
foreach(size IN LISTS zorvanti_icon_sizes)
  file(GLOB icon ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}/apps/zorvanti.*)
  foreach(file IN LISTS icon)
    get_filename_component(ext ${file} LAST_EXT)
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
            RENAME ${ZORVANTI_APP_ID}${ext})
  endforeach()
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvanti
        RENAME copyright)

# The manual page and the changelog are installed compressed, as Debian expects them;
# gzip -n leaves out the time stamp so the package is the same from build to build.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-doc)
foreach(doc zorvanti.6 changelog)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${doc})
  execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/data/${doc}
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/install-doc/${doc}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/install-doc/zorvanti.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/install-doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvanti)
