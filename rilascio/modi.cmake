# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Run by cpack on the staged files before it packs them: every folder gets
# mode 0755, whatever the umask of the build.
file(GLOB_RECURSE voci LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
set(cartelle "${CPACK_TEMPORARY_DIRECTORY}")
foreach(voce IN LISTS voci)
  if(IS_DIRECTORY "${voce}" AND NOT IS_SYMLINK "${voce}")
    list(APPEND cartelle "${voce}")
  endif()
endforeach()
file(CHMOD ${cartelle} DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
