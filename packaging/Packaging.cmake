# Installation and the Debian package.
#
# `cmake --install` puts three files under the prefix:
#   bin/tavelin                                   the program
#   share/applications/tavelin.desktop            the menu entry (English and Japanese)
#   share/icons/hicolor/scalable/apps/tavelin.svg the icon the entry names
# CPack turns the same install into tavelin_<version>_<arch>.deb with prefix /usr.
include(GNUInstallDirs)

install(TARGETS tavelin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tavelin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tavelin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(TAVELIN_PACKAGE_MAINTAINER "Tavelin developers <tavelin@example.org>"
    CACHE STRING "Maintainer field of the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Oskaro")
set(CPACK_PACKAGE_CONTACT "${TAVELIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interior angles of polygons, for the classroom")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavelin (多角形の内角) lets pupils drag the vertices of polygons and watch
their interior angles change. The window and its labels are in Japanese.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVELIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The dependencies are written out rather than computed by dpkg-shlibdeps, so that making the
# package needs no dpkg-dev and the list reads as what the program needs. The package test checks
# it against the libraries the installed binary actually loads.
#   - Qt: the four modules the program links. libqt6gui6 also ships the xcb platform plugin
#     (platforms/libqxcb.so) on Debian 12, so no separate plugin package is needed for X11.
#   - libqt6svg6: the SVG image and icon plugins that draw the window's icon, built in as SVG.
#   - qt6-translations-l10n: Qt's own catalogues; the program loads the Japanese one so that Qt's
#     buttons and dialogs (OK, キャンセル, the PDF file dialog) match the window.
#   - libxcb1: asked directly at startup whether the X display answers.
#   - libxxhash0: the hashes by which the drawing surface finds the tiles the screen must be told.
#   - zlib1g: inflates the board's text chunk of a saved lesson.
#   - The IPA fonts: the Japanese faces the window falls back to where MS fonts are absent.
set(TAVELIN_PACKAGE_DEPENDS
    "libc6 (>= 2.34)"
    "libstdc++6 (>= 5)"
    "libgcc-s1 (>= 3.0)"
    "libqt6core6 (>= 6.4)"
    "libqt6gui6 (>= 6.4)"
    "libqt6widgets6 (>= 6.4)"
    "libqt6printsupport6 (>= 6.4)"
    "libqt6svg6 (>= 6.4)"
    "qt6-translations-l10n"
    "libxcb1"
    "libxxhash0 (>= 0.8)"
    "zlib1g (>= 1:1.2)"
    "fonts-ipafont-gothic"
    "fonts-ipafont-mincho")
list(JOIN TAVELIN_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# A pupil's name in kanji needs an input method that reaches Qt 6: ibus with mozc (Qt's own ibus
# plugin comes with Qt), or fcitx5 with mozc and its Qt 6 frontend. A screen reader for a pupil
# who cannot see the board.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ibus-mozc | fcitx5-mozc, fcitx5-frontend-qt6, orca")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

include(CPack)
