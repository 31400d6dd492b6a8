# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged tree before it packs it: every folder becomes
# rwxr-xr-x. The folders that the installation creates on its way to a file
# keep the umask of whoever builds the package, which would otherwise make
# usr/ and the rest unreadable to the pupil on a build with umask 077.
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
    message(FATAL_ERROR "CPack named no staged tree (${CPACK_TEMPORARY_INSTALL_DIRECTORY})")
endif()
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder} AND NOT IS_SYMLINK ${folder})
        file(CHMOD ${folder} DIRECTORY_PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
