# Installation as a desktop program and the Debian package built from it with CPack.
include(GNUInstallDirs)

set(TIKMER_APP_ID io.github.tikmer.Tikmer)

if(TARGET tikmer)
    install(TARGETS tikmer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/${TIKMER_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${TIKMER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon/tikmer.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)

# The licence in Debian's machine-readable form, the changelog and the manual page. Debian wants the
# last two compressed with the most effort and without a time stamp, so that a rebuild gives the same
# bytes.
set(tikmer_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tikmer)
set(tikmer_compressed_docs)
foreach(document packaging/debian/changelog data/tikmer.1)
    get_filename_component(name ${document} NAME)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed-docs/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/compressed-docs
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${document} > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/${document}
        VERBATIM)
    list(APPEND tikmer_compressed_docs ${compressed})
endforeach()
add_custom_target(tikmer_docs ALL DEPENDS ${tikmer_compressed_docs})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${tikmer_doc_dir})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/compressed-docs/changelog.gz DESTINATION ${tikmer_doc_dir})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/compressed-docs/tikmer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME tikmer)
set(CPACK_PACKAGE_VENDOR "The Tikmer developers")
set(CPACK_PACKAGE_CONTACT "Tikmer developers <tikmer@tikmer.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stopwatch for children")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Debian wants the long description in lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tikmer is a desktop stopwatch for children with a Polish user interface."
    "A cartoon bear holds an analogue stopwatch whose second hand sweeps the dial"
    "once a minute, while a label shows the elapsed time to the millisecond. Lap"
    "times are recorded in a list that can be saved as a text file or as a JPEG"
    "picture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the fonts, Qt's translations and its Wayland platform are
# opened by name at run time, so no linker sees them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/fuzz-out/" "/\\\\.cache/")

include(CPack)
