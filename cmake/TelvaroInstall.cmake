# Where the tool and its documents go. On Windows the tool is a portable
# executable with its README, licence and examples beside it; elsewhere it
# follows the GNU layout, with the man page.
include(GNUInstallDirs)

# The README links to both examples, so they go wherever it goes.
set(telvaro_examples examples/write-example-reg examples/write-example-reg.cmd)

if(WIN32)
    install(TARGETS TELVARO RUNTIME DESTINATION .)
    install(FILES README.md LICENSE DESTINATION .)
    install(PROGRAMS ${telvaro_examples} DESTINATION examples)
else()
    install(TARGETS TELVARO RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    install(FILES "${telvaro_man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    install(FILES README.md LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    install(PROGRAMS ${telvaro_examples} DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples")
endif()
