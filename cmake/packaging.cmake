# make install: the editor, its manual page, its licence and changelog, its desktop entry and
# its bash completion under CMAKE_INSTALL_PREFIX, staged under DESTDIR. make uninstall removes
# the same files, and tests/install checks that it does. make package: a Debian package of the
# same files under /usr, built by CPack.
include(GNUInstallDirs)
set(QUILM_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The manual page and the changelog are installed compressed as the distributions keep them:
# gzip's best, without a name or a time inside, so the same text gives the same bytes.
set(QUILM_COMPRESSED_DOCS)
foreach(doc man/quilm.1 packaging/changelog)
    get_filename_component(name ${doc} NAME)
    set(compressed ${PROJECT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${doc} ${PROJECT_BINARY_DIR}/${name}
        COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/${name}
        DEPENDS ${PROJECT_SOURCE_DIR}/${doc}
        COMMENT "Compressing ${doc}"
        VERBATIM)
    list(APPEND QUILM_COMPRESSED_DOCS ${compressed})
endforeach()
add_custom_target(quilm_compressed_docs ALL DEPENDS ${QUILM_COMPRESSED_DOCS})

if(TARGET quilm)
    # make install and make package build the editor alone, and it brings these along.
    add_dependencies(quilm quilm_compressed_docs)
    install(TARGETS quilm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The compiler's notes are of no use in an installed program; stripped as the
    # distributions strip theirs.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quilm\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()
install(FILES ${PROJECT_BINARY_DIR}/quilm.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quilm RENAME copyright)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quilm)
install(FILES ${QUILM_PACKAGING_DIR}/quilm.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
# Where bash-completion looks for the completion of a command it is first asked about.
install(FILES ${QUILM_PACKAGING_DIR}/quilm.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME quilm)
# Installing or packaging needs only the editor, not every test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_PACKAGE_NAME quilm)
set(CPACK_PACKAGE_VENDOR "the Quilmander developers")
set(CPACK_PACKAGE_CONTACT "Quilmander developers <quilm@quilmander.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen list editor of 99 numbered lines")
set(CPACK_PACKAGE_DESCRIPTION "Quilmander keeps one list of 99 numbered lines of 70 characters
and shows it in a framed window on an 80x25 terminal screen, with single
keys to edit, rearrange, save, open and print it.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# dpkg-shlibdeps names the C and terminfo libraries the editor loads, with their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# lp, for printing through a spooler.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
include(CPack)
