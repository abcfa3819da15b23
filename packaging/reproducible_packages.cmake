# Run by cpack after it makes each package (CPACK_POST_BUILD_SCRIPTS), so
# that the package holds the same bytes whoever builds the commit, where,
# and under which umask and time zone.
#
# CPack 3.25 writes the members of a .tar.gz or .zip in the order the file
# system lists them, with the owners of the files staged for the package,
# and a .zip's times in the local time zone. Such a package is written again
# from the same staged files (their modes set by staged_modes.cmake):
# members in byte order, owner and group root (0) in a .tar.gz and none in
# a .zip, every time SOURCE_DATE_EPOCH and a .zip's times in UTC.
#
# A .deb's members are sorted and owned by root already, but the header of
# each ar member (debian-binary, control.tar.gz, data.tar.gz) carries the
# mode its file had under the umask: it is made 100644, as dpkg-deb makes it.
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
                --numeric-owner ${time} ${name}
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
    if(epoch)
      run(COMMAND touch --date=@${epoch} ${members})
    endif()
    file(REMOVE ${package})
    # -X: no owners or extra times; -D: no entries for directories.
    run(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 ${ZIP} -X -D -9 -q ${package} -@
        INPUT_FILE ${top}/members)
  elseif(package MATCHES "\\.deb$")
    # An ar archive: "!<arch>\n", then for each member a 60-byte header
    # (name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n") and its
    # data, padded to an even length.
    file(WRITE ${top}/mode "100644  ")
    file(SIZE ${package} size)
    set(offset 8)
    while(offset LESS size)
      file(READ ${package} header OFFSET ${offset} LIMIT 60)
      string(SUBSTRING "${header}" 48 10 member_size)
      string(STRIP "${member_size}" member_size)
      if(NOT header MATCHES "`\n$" OR NOT member_size MATCHES "^[0-9]+$")
        message(FATAL_ERROR "viruvu: ${package} has no ar member header at byte ${offset}")
      endif()
      math(EXPR mode_offset "${offset} + 40")
      run(COMMAND dd of=${package} bs=1 seek=${mode_offset} count=8 conv=notrunc status=none
          INPUT_FILE ${top}/mode)
      math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
  endif()
endforeach()
