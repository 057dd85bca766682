# Lays out the demo adventure in FOLDER from what WRITER writes into STAGING, over what is there:
# the adventure's files are written anew, the player's save directory "GAMEDIR.DAT" stays where
# there is one, and the saved games beside it are never touched.
#   cmake -DWRITER=write_demo_adventure -DFOLDER=demo -DSTAGING=demo_written -P lay_out_demo.cmake
file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${WRITER} ${STAGING} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "${WRITER} ${STAGING} failed: ${written}")
endif()
file(MAKE_DIRECTORY ${FOLDER})
file(GLOB names RELATIVE ${STAGING} ${STAGING}/*)
foreach(name IN LISTS names)
  if(name STREQUAL "GAMEDIR.DAT" AND EXISTS ${FOLDER}/GAMEDIR.DAT)
    continue()
  endif()
  file(COPY_FILE ${STAGING}/${name} ${FOLDER}/${name})
endforeach()
file(REMOVE_RECURSE ${STAGING})
