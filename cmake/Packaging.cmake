# Desktop integration (menu entry, icon, manual page) and the Debian package.
#
#   cmake --install <build> [--prefix DIR]   installs the program and these files
#   cpack -G DEB   (in the build folder)     makes tarn8812-settings_<version>-1_<arch>.deb

set(SETTINGS_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
set(SETTINGS_APP_ID tarn8812-settings)
set(SETTINGS_PACKAGE_MAINTAINER "Settings developers <settings@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(SETTINGS_PACKAGE_RELEASE 1)

# The installed texts that state the program's version, release date, exit statuses and time
# limits are filled in from the program's own constants when they are built.
add_executable(fill_in tools/fill_in.cpp)
target_include_directories(fill_in PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(fill_in PRIVATE settings_options)
set(SETTINGS_FILL_VALUES VERSION=${PROJECT_VERSION} DATE=${SETTINGS_RELEASE_DATE}
    RELEASE=${SETTINGS_PACKAGE_RELEASE} "MAINTAINER=${SETTINGS_PACKAGE_MAINTAINER}")
function(settings_fill_in template output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
    COMMAND fill_in ${template} ${output} ${SETTINGS_FILL_VALUES}
    DEPENDS fill_in ${template}
    COMMENT "Filling in ${output}"
    VERBATIM)
endfunction()

install(FILES ${SETTINGS_DATA_DIR}/${SETTINGS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SETTINGS_DATA_DIR}/${SETTINGS_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Software centres read the AppStream description; its id is the maker's reversed domain.
set(SETTINGS_METAINFO ${CMAKE_BINARY_DIR}/data/com.ombrix.Tarn8812Settings.metainfo.xml)
settings_fill_in(${SETTINGS_DATA_DIR}/com.ombrix.Tarn8812Settings.metainfo.xml.in ${SETTINGS_METAINFO})
install(FILES ${SETTINGS_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Menus that cannot scale SVG look for fixed sizes; render them when the tool is at hand.
find_program(RSVG_CONVERT rsvg-convert)
set(SETTINGS_DATA_OUTPUTS ${SETTINGS_METAINFO})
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

# The manual page and the Debian changelog are installed compressed; -n keeps the archive
# free of time stamps so that rebuilds give the same package.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(settings_compressed template name destination)
  set(plain ${CMAKE_BINARY_DIR}/data/${name})
  settings_fill_in(${template} ${plain})
  add_custom_command(
    OUTPUT ${plain}.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${plain} > ${plain}.gz
    DEPENDS ${plain}
    COMMENT "Compressing ${name}")
  list(APPEND SETTINGS_DATA_OUTPUTS ${plain}.gz)
  set(SETTINGS_DATA_OUTPUTS ${SETTINGS_DATA_OUTPUTS} PARENT_SCOPE)
  install(FILES ${plain}.gz DESTINATION ${destination})
endfunction()
settings_compressed(${SETTINGS_DATA_DIR}/Settings.1.in Settings.1 ${CMAKE_INSTALL_MANDIR}/man1)
settings_compressed(${SETTINGS_DATA_DIR}/changelog.Debian.in changelog.Debian
                    ${CMAKE_INSTALL_DATADIR}/doc/${SETTINGS_APP_ID})

add_custom_target(settings_data ALL DEPENDS ${SETTINGS_DATA_OUTPUTS})

# The licence, where Debian keeps a package's terms.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${SETTINGS_APP_ID}
        RENAME copyright)

# The program's bytes include the card's photograph, whose runs of letters lintian takes for
# misspelt words.
install(FILES ${SETTINGS_DATA_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${SETTINGS_APP_ID})
# Debian strips what a packaged program does not need, the compiler's notes included.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Settings\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# Debian package.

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
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SETTINGS_PACKAGE_RELEASE})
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
