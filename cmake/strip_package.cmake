# Run by cpack once the package's files are staged: the programs lose their symbols and the
# sections only the compiler and linker read (.comment, .note), as Debian's own builds do.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_DIRECTORY}/*/games/*)
if(NOT programs)
  message(FATAL_ERROR "strip_package: no programs staged under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND strip --strip-unneeded --remove-section=.comment --remove-section=.note
                          ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
