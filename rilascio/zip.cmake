# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Packs a staged folder into a .zip that is the same for every builder:
#   cmake -DCARTELLA=DIR -DZIP=FILE [-DEPOCA=SECONDS] -P rilascio/zip.cmake
# Files in name order, each with mode 0644 (0755 for a program) and the
# time EPOCA written as UTC (a zip holds local times), and no extra fields
# (zip -X), which would hold the builder's user and group.
get_filename_component(sopra ${CARTELLA} DIRECTORY)
get_filename_component(nome ${CARTELLA} NAME)
file(GLOB_RECURSE voci RELATIVE ${sopra} ${CARTELLA}/*)
list(SORT voci)
foreach(voce IN LISTS voci)
  if(voce MATCHES "\\.exe$")
    file(CHMOD ${sopra}/${voce} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${sopra}/${voce} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  if(EPOCA)
    execute_process(COMMAND touch -d @${EPOCA} ${sopra}/${voce} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
file(REMOVE ${ZIP})
set(ENV{TZ} UTC)
execute_process(COMMAND zip -X -D -q -9 ${ZIP} ${voci}
  WORKING_DIRECTORY ${sopra} COMMAND_ERROR_IS_FATAL ANY)
