# The Debian package (cpack -G DEB in the build folder): lorvik_<version>_<arch>.deb with the
# installed layout of cmake/Install.cmake under /usr. The run-time libraries it needs are found by
# dpkg-shlibdeps (package dpkg-dev); the programs it starts are declared below.
set(LORVIK_PACKAGE_MAINTAINER "Lorvik <packaging@lorvik.example.org>" CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lorvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Lorvik)
set(CPACK_PACKAGE_CONTACT ${LORVIK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LORVIK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# flock (util-linux) is essential. Recommended: xdg-open for reports and folders, Qt's Chinese
# standard dialogs and a font with the Chinese characters of the windows; a spreadsheet program
# reads the reports.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc | gnumeric, x-terminal-emulator")
# First line: the summary; CPack indents the rest and marks the empty line as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "public-opinion monitoring of Chinese-language web and microblog content
An analyst keeps search tasks in the task manager lorvikmain; the console
collector lorvikmetaspider_excel queries news, web and microblog search
engines for every enabled task, cuts the result items out of the pages,
drops duplicates, scores every item positive, negative or neutral and
writes per-task spreadsheet reports and repost lists.

The package also holds the main-text and keyword libraries with their
command-line fronts shp-extract and twe-keywords, the cookie program
lorvikcookieget, a local demo search engine, and systemd user units for
scheduled collection.")
include(CPack)
