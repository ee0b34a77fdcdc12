# Installing Podium as a desktop program, and its Debian package:
#   cmake --build build --target package
# The program goes to bin/, its art and the data folder's templates to
# share/podium/ (the program finds them from its own place, see
# shell/app_paths.h), the menu entry, icon, metadata and manual page to
# their usual places under share/.
include(GNUInstallDirs)

install(TARGETS podium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The demonstration is a program, not a template of the data folder: it goes
# where a package keeps its private programs, the one place an installed
# Podium starts programs from (shell/app_paths.h, ProgramsFolder), under its
# ASCII name: the package tools do not follow other names.
install(TARGETS podium_demo RUNTIME DESTINATION lib/podium)
install(DIRECTORY ${PODIUM_BIN_DIR}/art DESTINATION ${CMAKE_INSTALL_DATADIR}/podium)
# The help documents lie in the program folder, where the help button opens
# the one in Podium's language.
install(FILES ${PODIUM_BIN_DIR}/使用帮助.doc ${PODIUM_BIN_DIR}/Help.rtf DESTINATION ${CMAKE_INSTALL_DATADIR}/podium)

# The templates of the data folder: the sources in resources/data and what
# the build generates below data/, but never files a developer's runs left
# in the build's own data folder (settings, an edited class list).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/podium/data)
get_property(generated_data GLOBAL PROPERTY PODIUM_DATA_OUTPUTS)
foreach(file ${generated_data})
  file(RELATIVE_PATH rel ${PODIUM_BIN_DIR} ${file})
  get_filename_component(dir ${rel} DIRECTORY)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/podium/${dir})
endforeach()

set(package_files ${PROJECT_SOURCE_DIR}/resources/package)
install(FILES ${package_files}/podium.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PODIUM_PACKAGE_FILES}/org.example.Podium.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${package_files}/podium_icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME podium.svg)
foreach(size ${PODIUM_ICON_SIZES})
  install(FILES ${PODIUM_BIN_DIR}/art/icon/podium_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME podium.png)
endforeach()
install(FILES ${PODIUM_PACKAGE_FILES}/podium.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${package_files}/copyright ${PODIUM_PACKAGE_FILES}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/podium)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME podium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Podium developers")
set(CPACK_PACKAGE_CONTACT "The Podium developers <podium@users.noreply.podium.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PODIUM_SUMMARY}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Podium runs beside whatever a teacher projects to the class. A small,\n"
  "always-on-top toolbar opens tools that work over the live screen: a big\n"
  "pointer picture that follows the mouse, annotation on a frozen picture of\n"
  "the screen, a whiteboard, a magnifier, random roll call with a group\n"
  "competition, emoticon feedback, a countdown, a text reader that highlights\n"
  "each word as it speaks, a spotlight and a blank screen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and espeak-ng libraries come from the program's links; what it
# loads at run time does not: the X11 platform plugin, the Chinese voice
# data and the Chinese faces every window uses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, espeak-ng-data, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
