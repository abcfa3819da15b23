# Read by cpack before it makes each package, through each_package.cmake.
# CPack gives every file in a package the time SOURCE_DATE_EPOCH when it is
# set, and leaves the time out of the gzip headers; unless it is set
# already, it is the time of the last commit, so that two builds of one
# commit give packages of the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C "${CPACK_VIRUVU_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE commit_time
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    RESULT_VARIABLE failed)
  if(NOT failed AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  else()
    message(STATUS "viruvu: no commit time in ${CPACK_VIRUVU_SOURCE_DIR}; "
                   "the files in the package keep their own times")
  endif()
endif()
