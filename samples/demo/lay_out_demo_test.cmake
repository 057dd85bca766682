# The laying out of the demo folder over a played one: the adventure's files come back as
# written, the player's save directory and saved games stay as they were, and the stand-in for
# the gaming system's main program can be run.
#   cmake -DWRITER=write_demo_adventure -DLAY_OUT=lay_out_demo.cmake -DWORK=DIR -P lay_out_demo_test.cmake
set(folder ${WORK}/demo)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${folder})
file(WRITE ${folder}/GAMEDIR.DAT "the player's save directory\n")
file(WRITE ${folder}/GAME1.SAV "the player's saved game\n")
file(WRITE ${folder}/ROOMS.DAT "spoilt\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DWRITER=${WRITER} -DFOLDER=${folder} -DSTAGING=${WORK}/staging
                        -P ${LAY_OUT} RESULT_VARIABLE laid_out)
execute_process(COMMAND ${WRITER} ${WORK}/fresh)

set(failures "")
if(NOT laid_out EQUAL 0)
  string(APPEND failures "laying out failed: ${laid_out}\n")
endif()
file(READ ${folder}/GAMEDIR.DAT directory)
if(NOT directory STREQUAL "the player's save directory\n")
  string(APPEND failures "GAMEDIR.DAT was replaced\n")
endif()
if(NOT EXISTS ${folder}/GAME1.SAV)
  string(APPEND failures "GAME1.SAV is gone\n")
endif()
file(GLOB written RELATIVE ${WORK}/fresh ${WORK}/fresh/*)
foreach(name IN LISTS written)
  if(NOT name STREQUAL "GAMEDIR.DAT")
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/fresh/${name} ${folder}/${name}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      string(APPEND failures "${name} is not as written\n")
    endif()
  endif()
endforeach()
# The game starts the stand-in for the gaming system's main program by running it.
execute_process(COMMAND test -x ${folder}/OPR_SA RESULT_VARIABLE not_runnable)
if(NOT not_runnable EQUAL 0)
  string(APPEND failures "OPR_SA cannot be run\n")
endif()
if(EXISTS ${WORK}/staging)
  string(APPEND failures "the staging folder was left behind\n")
endif()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
