if(QUILM_TESTS)
    enable_testing()
    add_subdirectory(tests/windows)
endif()

# The rest of a Windows build, after the sources: the zip that make package builds holds
# quilm.exe, the README and the licence, at the top of the archive.
install(TARGETS quilm RUNTIME DESTINATION .)
install(FILES README.md LICENSE DESTINATION .)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_PACKAGE_NAME quilm)
set(CPACK_PACKAGE_VENDOR "the Quilmander developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
