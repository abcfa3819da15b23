# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE).
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)

# The .deb installs everything but the page: its users have the program
# itself. (The .tar.gz and the .zip carry the page beside the program.)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_VIRUVU_BINARY_DIR};viruvu;Unspecified;/")
endif()
