# Desktop integration (menu entry, icon, manual page) and the Debian package.
#
#   cmake --install <build> [--prefix DIR]   installs the program and these files
#   cpack -G DEB   (in the build folder)     makes tarn8812-settings_<version>-1_<arch>.deb

set(SETTINGS_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
set(SETTINGS_APP_ID tarn8812-settings)

install(FILES ${SETTINGS_DATA_DIR}/${SETTINGS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SETTINGS_DATA_DIR}/${SETTINGS_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Software centres read the AppStream description; its id is the maker's reversed domain.
install(FILES ${SETTINGS_DATA_DIR}/com.ombrix.Tarn8812Settings.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Menus that cannot scale SVG look for fixed sizes; render them when the tool is at hand.
find_program(RSVG_CONVERT rsvg-convert)
set(SETTINGS_DATA_OUTPUTS)
if(RSVG_CONVERT)
  foreach(size 48 128)
    set(png ${CMAKE_BINARY_DIR}/data/icon-${size}/${SETTINGS_APP_ID}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/icon-${size}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
              --output=${png} ${SETTINGS_DATA_DIR}/${SETTINGS_APP_ID}.svg
      DEPENDS ${SETTINGS_DATA_DIR}/${SETTINGS_APP_ID}.svg
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND SETTINGS_DATA_OUTPUTS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

# The manual page carries the program's version and is installed compressed; -n keeps the
# archive free of time stamps so that rebuilds give the same package.
configure_file(${SETTINGS_DATA_DIR}/Settings.1 ${CMAKE_BINARY_DIR}/data/Settings.1 @ONLY)
set(SETTINGS_MANPAGE ${CMAKE_BINARY_DIR}/data/Settings.1.gz)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${SETTINGS_MANPAGE}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_BINARY_DIR}/data/Settings.1 > ${SETTINGS_MANPAGE}
  DEPENDS ${CMAKE_BINARY_DIR}/data/Settings.1
  COMMENT "Compressing the manual page")
list(APPEND SETTINGS_DATA_OUTPUTS ${SETTINGS_MANPAGE})
install(FILES ${SETTINGS_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

add_custom_target(settings_data ALL DEPENDS ${SETTINGS_DATA_OUTPUTS})

# The licence, where Debian keeps a package's terms.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${SETTINGS_APP_ID}
        RENAME copyright)

# Debian package.
set(SETTINGS_PACKAGE_MAINTAINER "Settings developers <settings@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SETTINGS_APP_ID})
set(CPACK_PACKAGE_VENDOR "Ombrix")
set(CPACK_PACKAGE_CONTACT ${SETTINGS_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jumper settings helper for the Tarn-8812 digital I/O card")
# Lines of the long description are kept short: dpkg shows them as written.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Settings shows a photograph of the Tarn-8812 digital I/O card with\n"
       "glowing circles over the places that need attention. Pointing at a\n"
       "circle opens a small window that explains the option and holds\n"
       "clickable pictures of the jumpers, kept in step with check boxes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SETTINGS_PACKAGE_MAINTAINER})
# dpkg-shlibdeps turns the linked libraries (Qt 6, libjpeg) into Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The substitutes for the fonts that the form data names; fontconfig falls back without them.
# qt6-wayland lets the program start on a Wayland desktop that offers no Xwayland; where an X
# display exists the program uses it, so the plug-in is only loaded where it is the one way in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2, qt6-wayland")

include(CPack)
