# Run by cpack after it makes each package (CPACK_POST_BUILD_SCRIPTS).
#
# CPack 3.25 writes the members of a .tar.gz or .zip in the order the file
# system lists them, with the owners of the files staged for the package,
# and a .zip's times in the local time zone. This writes such a package
# again from the same staged files: members in byte order, owner and group
# root (0) in a .tar.gz and none in a .zip, modes u=rw(x) go=r(x), every
# time SOURCE_DATE_EPOCH and a .zip's times in UTC. A .deb needs none of
# this: CPack sorts its members and makes root their owner.
get_filename_component(top ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
get_filename_component(name ${CPACK_TEMPORARY_DIRECTORY} NAME)
set(epoch $ENV{SOURCE_DATE_EPOCH})

function(run)
  execute_process(${ARGN} WORKING_DIRECTORY ${top} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "viruvu: making the package failed: ${ARGN}")
  endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.tar\\.gz$")
    set(time)
    if(epoch)
      set(time --mtime=@${epoch})
    endif()
    run(COMMAND tar --create --file=- --format=gnu --sort=name --owner=0 --group=0
                --numeric-owner --mode=u=rwX,go=rX ${time} ${name}
        COMMAND gzip -9n
        OUTPUT_FILE ${package})
  elseif(package MATCHES "\\.zip$")
    find_program(ZIP zip)
    if(NOT ZIP)
      message(FATAL_ERROR "viruvu: the .zip package is made with zip (apt-get install zip)")
    endif()
    file(GLOB_RECURSE members RELATIVE ${top} ${CPACK_TEMPORARY_DIRECTORY}/*)
    list(SORT members)  # byte order
    string(REPLACE ";" "\n" list "${members}")
    file(WRITE ${top}/members "${list}\n")
    run(COMMAND chmod u=rwX,go=rX ${members})
    if(epoch)
      run(COMMAND touch --date=@${epoch} ${members})
    endif()
    file(REMOVE ${package})
    # -X: no owners or extra times; -D: no entries for directories.
    run(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 ${ZIP} -X -D -9 -q ${package} -@
        INPUT_FILE ${top}/members)
  endif()
endforeach()
