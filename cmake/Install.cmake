# Installed layout:
#   lib/zorvanti/zorvanti, lib/zorvanti/libzorvanti-audio.so, lib/zorvanti/voice/, lib/zorvanti/taustat/
#                           the program folder: the game finds its media and its audio
#                           module beside its executable
#   bin/zorvanti            relative symlink to lib/zorvanti/zorvanti; Qt reads /proc/self/exe,
#                           so the program folder is the link's target, not bin/
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man6, share/doc/zorvanti
# and a Debian package of the same by CPack (scripts/package).

include(GNUInstallDirs)

set(ZORVANTI_APP_ID org.zorvanti.Zorvanti)
# Always lib/, not a multiarch libdir: the folder holds the program and its media, nothing to link.
set(ZORVANTI_PROGRAM_DIR lib/zorvanti)

install(TARGETS zorvanti RUNTIME DESTINATION ${ZORVANTI_PROGRAM_DIR})
install(TARGETS zorvanti-audio LIBRARY DESTINATION ${ZORVANTI_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/voice ${CMAKE_SOURCE_DIR}/taustat
        DESTINATION ${ZORVANTI_PROGRAM_DIR})

# The link is made in the build tree and installed as a link, so it stays relative
# and moves with the prefix (and into the package).
file(RELATIVE_PATH zorvanti_link_target
     /${CMAKE_INSTALL_BINDIR} /${ZORVANTI_PROGRAM_DIR}/zorvanti)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-bin)
file(CREATE_LINK ${zorvanti_link_target} ${CMAKE_BINARY_DIR}/install-bin/zorvanti SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-bin/zorvanti DESTINATION ${CMAKE_INSTALL_BINDIR})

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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvanti)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A package built in a given release's own system carries it in its revision (1~deb13), so the
# packages of two releases have names and versions of their own.
set(ZORVANTI_DEB_REVISION "" CACHE STRING "Debian revision of the package, such as 1~deb13")
if(ZORVANTI_DEB_REVISION)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZORVANTI_DEB_REVISION})
endif()
set(CPACK_PACKAGE_VENDOR "Zorvanti team")
set(CPACK_PACKAGE_CONTACT "Zorvanti team <zorvanti@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-guessing game for children, in Finnish")
set(CPACK_PACKAGE_DESCRIPTION
  "A hidden word from a built-in list of 326 Finnish words and phrases is shown as\n\
blanks. The child clicks letter keys: a right letter appears in every place it\n\
occurs, a wrong one adds a piece to the figure on the gallows. A time limit,\n\
background pictures, colours and music can be chosen from the menu.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zorvanti team <zorvanti@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zorvanti.example.org/")
# Library dependencies come from dpkg-shlibdeps; these are what the program loads by name.
# Without the Liberation fonts the layout's metrics are wrong; without Qt's translations the file
# and colour dialogs speak English; without a soundfont only the music is silent; on a system with
# no other sans-serif font the menus fall back to a monospaced one.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm, fonts-dejavu-core")
include(CPack)
