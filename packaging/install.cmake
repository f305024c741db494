# Installation into a prefix and the Debian package.

# The two programs; nothing else installs them.
install(TARGETS cdvennix cdvennix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The tool's network module, opened by read-disc --lookup only; a private module, no library
# of the system.
install(TARGETS cdvennix-network LIBRARY DESTINATION ${CDV_MODULE_DIR})

set(CDV_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
install(FILES ${CDV_PACKAGING_DIR}/cdvennix.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CDV_PACKAGING_DIR}/io.github.cdvennix.CDVennixDesigner.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CDV_PACKAGING_DIR}/cdvennix-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME cdvennix.xml)

# Manual pages and the changelog are installed compressed, as Debian packages ship them:
# gzip -n keeps the file name and time out of the header, so the same source gives the same
# bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(CDV_COMPRESSED_DIR ${PROJECT_BINARY_DIR}/packaging)
set(CDV_COMPRESSED_FILES)
foreach(file cdvennix.1 cdvennix-cli.1 changelog)
    add_custom_command(OUTPUT ${CDV_COMPRESSED_DIR}/${file}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CDV_COMPRESSED_DIR}
        COMMAND ${GZIP_PROGRAM} -9 -n -c ${CDV_PACKAGING_DIR}/${file} > ${CDV_COMPRESSED_DIR}/${file}.gz
        DEPENDS ${CDV_PACKAGING_DIR}/${file}
        VERBATIM)
    list(APPEND CDV_COMPRESSED_FILES ${CDV_COMPRESSED_DIR}/${file}.gz)
endforeach()
add_custom_target(compressed_package_files ALL DEPENDS ${CDV_COMPRESSED_FILES})
install(FILES ${CDV_COMPRESSED_DIR}/cdvennix.1.gz ${CDV_COMPRESSED_DIR}/cdvennix-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CDV_COMPRESSED_DIR}/changelog.gz ${CDV_PACKAGING_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(size 16 32 48 128)
    install(FILES ${CDV_PACKAGING_DIR}/icons/cdvennix-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME cdvennix.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/cdvennix.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Design files show the program's picture in file managers, under the name the file type
# gives its icon.
foreach(size 16 32 48 128)
    install(FILES ${CDV_PACKAGING_DIR}/icons/cdvennix-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
        RENAME application-x-cdvennix-design.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/cdvennix.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
    RENAME application-x-cdvennix-design.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cdvennix)
set(CPACK_PACKAGE_VENDOR "CD Vennix Designer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Design and print the paper inserts of a CD case")
set(CPACK_PACKAGE_CONTACT "CD Vennix Designer developers <developers@cdvennix.example.org>")
# The extended description, in lines that fit the 80 columns of package tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "CD Vennix Designer makes the paper inserts of a CD case: the square front"
    "folder and the back inlay with its two spines. Type a title and the"
    "contents, or import them from an album folder, a CUE sheet or a playlist;"
    "pick colours, fonts and alignment for the four text blocks, place a BMP,"
    "PNG or JPEG picture, and print a cut-out form at real size on A4 or US"
    "Letter paper with cutting and folding marks. Printer Adjustment corrects a"
    "printer that puts the page off, from a check page the user measures; the"
    "adjustments are kept in the user's settings file."
    ""
    "Designs are saved as small .vnx files that open from the file manager. The"
    "page can be previewed at any zoom, printed, or exported as PDF; the"
    "command-line tool cdvennix-cli imports track lists, renders designs to PDF,"
    "PNG or SVG and prints them without a window.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://cdvennix.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The installed copies are stripped; the build tree keeps its debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Shared-library dependencies (Qt, the C++ runtime) come from dpkg-shlibdeps; the fonts the
# cut-out form is drawn with are named here since no library links them, and so is the CUPS
# library, which the programs open only when they print.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core, libcups2 (>= 2.3)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
