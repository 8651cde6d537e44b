# Where the tool and its documents go. On Windows the tool is a portable
# executable with its README, licence and examples beside it; elsewhere it
# follows the GNU layout, with the man page.
include(GNUInstallDirs)

# The README links to the examples, so they go wherever it goes, each with
# its mode: the POSIX script executable, the batch file not.
if(WIN32)
    install(TARGETS TELVARO RUNTIME DESTINATION .)
    install(FILES README.md LICENSE DESTINATION .)
    install(DIRECTORY examples DESTINATION . USE_SOURCE_PERMISSIONS)
else()
    install(TARGETS TELVARO RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    install(FILES "${telvaro_man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    # The bash builtin goes where its bash looks for loadables by default,
    # named as the command it adds, as bash's own are.
    if(TARGET TELVARO_bash)
        get_target_property(telvaro_bash_install_dir TELVARO_bash telvaro_install_dir)
        install(FILES "$<TARGET_FILE:TELVARO_bash>" DESTINATION "${telvaro_bash_install_dir}" RENAME TELVARO)
    endif()
    install(FILES README.md LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    install(DIRECTORY examples DESTINATION "${CMAKE_INSTALL_DOCDIR}" USE_SOURCE_PERMISSIONS)
endif()
