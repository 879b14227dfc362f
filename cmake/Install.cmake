# cmake --install: the programs in <prefix>/bin, the fresh installation's files (read-only program
# files, and in fresh/ the user part that each user's data home is made from on the first start) in
# <prefix>/share/trovex2, which the programs find as ../share/trovex2 from their own folder, so any
# prefix works. Then the desktop's files: menu entries, the hicolor icon, AppStream metadata, and the
# package's copyright and changelog. cpack -G DEB makes the Debian package from the same rules.
if(NOT (TARGET trovex2 AND TARGET ardel AND TARGET artgen))
  return()
endif()

set(TROVEX2_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(TROVEX2_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
set(TROVEX2_ICON_STAMP ${TROVEX2_DESKTOP_DIR}/icons/hicolor/256x256/apps/trovex2.png)
add_custom_command(OUTPUT ${TROVEX2_ICON_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TROVEX2_DESKTOP_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:artgen> --desktop-icons ${TROVEX2_DESKTOP_DIR}/icons
  DEPENDS artgen
  COMMENT "Drawing the desktop icons"
  VERBATIM)
# Debian wants the changelog and the manual pages compressed, without a time stamp in the gzip header.
set(compressed)
foreach(f changelog trovex2.1 ardel.1)
  add_custom_command(OUTPUT ${TROVEX2_DESKTOP_DIR}/${f}.gz
    COMMAND gzip -9 -n -c ${TROVEX2_DIST_DIR}/${f} > ${TROVEX2_DESKTOP_DIR}/${f}.gz
    DEPENDS ${TROVEX2_DIST_DIR}/${f}
    COMMENT "Compressing ${f}")
  list(APPEND compressed ${TROVEX2_DESKTOP_DIR}/${f}.gz)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${TROVEX2_ICON_STAMP} ${compressed})

# Packaging builds what it installs (scripts/test_package.sh names those targets), not every test
# and benchmark of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Fixed folders: the programs look for their files at ../share/trovex2.
install(TARGETS trovex2 ardel RUNTIME DESTINATION bin)
# The program files, and apart from them in fresh/ the user part (the user file and the users'
# folders): a prefix whose share/trovex2 is the data home itself (~/.local) then holds both side by
# side, and installing again never reaches the user's cards.
set(TROVEX2_FILE_MODE OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(TROVEX2_DIR_MODE OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(DIRECTORY ${TROVEX2_FRESH_DIR}/ DESTINATION share/trovex2
  FILE_PERMISSIONS ${TROVEX2_FILE_MODE} DIRECTORY_PERMISSIONS ${TROVEX2_DIR_MODE}
  PATTERN "usr" EXCLUDE        # the users' folders (nothing else has that name)
  PATTERN "usr.ini" EXCLUDE)   # the user file
install(DIRECTORY ${TROVEX2_FRESH_DIR}/usr DESTINATION share/trovex2/fresh
  FILE_PERMISSIONS ${TROVEX2_FILE_MODE} DIRECTORY_PERMISSIONS ${TROVEX2_DIR_MODE})
install(FILES ${TROVEX2_FRESH_DIR}/cfg/usr.ini DESTINATION share/trovex2/fresh/cfg PERMISSIONS ${TROVEX2_FILE_MODE})
install(FILES ${TROVEX2_DIST_DIR}/org.trovex2.Trovex2.desktop ${TROVEX2_DIST_DIR}/org.trovex2.Ardel.desktop
  DESTINATION share/applications)
install(FILES ${TROVEX2_DIST_DIR}/org.trovex2.Trovex2.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${TROVEX2_DESKTOP_DIR}/icons/ DESTINATION share/icons)
install(FILES ${TROVEX2_DIST_DIR}/copyright ${TROVEX2_DESKTOP_DIR}/changelog.gz DESTINATION share/doc/trovex2)
install(FILES ${TROVEX2_DESKTOP_DIR}/trovex2.1.gz ${TROVEX2_DESKTOP_DIR}/ardel.1.gz DESTINATION share/man/man1)

# The Debian package: trovex2_<version>_amd64.deb, its library dependencies computed from the
# programs by dpkg-shlibdeps; what the programs load at run time without linking it is named here.
# CPack rather than a debian/ folder: it packages the tree that is already built and tested (CI does
# not build the whole project a second time under dpkg-buildpackage), from the very install rules
# that cmake --install follows, so the two layouts cannot drift apart.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trovex2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Trovex2 maintainers")
set(CPACK_PACKAGE_CONTACT "Trovex2 maintainers <maintainers@users.noreply.c-seed-099d37f0.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://trovex2.org/")
# Qt Multimedia needs GStreamer's plugins to create a player at all; the texts need a font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, fonts-dejavu-core")
# Help pages and links open through the desktop's handler; Qt's own texts (file dialogs, standard
# buttons) follow an Italian installation with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
# The synopsis, then the long description; CPack indents it and marks the empty lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "catalogue of personal collections
Trovex2 keeps one card for every item of a collection: records, books,
VHS and DVD films, data CDs, stamps, MP3 albums, singers and actors,
writers. Cards hold tracks or contents, reviews, pictures, sounds and
films. Music cards can be filled from the audio CD in the drive through
a CDDB server, or from a folder of MP3 files. Cards print as labels or
lists and export as HTML pages.

The maintenance tool ardel backs the catalogue up into ZIP archives,
restores and compacts it, from its window or from scheduled jobs.

Each user's catalogue lives in ~/.local/share/trovex2.")
include(CPack)
