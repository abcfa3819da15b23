# Run by cpack once it has installed the files of a package into its
# staging folder, before it packs them (CPACK_PRE_BUILD_SCRIPTS).
#
# Installation makes directories under the umask, 0700 under umask 077, and
# a folder's set-group-ID bit passes to those made in it; packed as they
# are, they would differ from builder to builder, and a .deb would be
# unusable. Every staged directory and program becomes rwxr-xr-x, every
# other file rw-r--r--.
execute_process(COMMAND chmod -R u=rwX,go=rX,ug-s ${CPACK_TEMPORARY_DIRECTORY}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "viruvu: cannot set the modes of the files in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
