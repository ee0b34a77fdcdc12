# cmake -DLUPDATE=<lupdate> -DSRC=<src> -DTS=<file.ts> -DWORK=<folder> -DCHECK=<check script> -P check_coverage.cmake
# Brings a copy of the translation file up to date with the sources, as a
# developer's lupdate run would: a text added or changed in the sources
# without its English then stands unfinished in the copy, which the build's
# check refuses. The file in the repository is left alone.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${TS}" NAME)
configure_file("${TS}" "${WORK}/${name}" COPYONLY)
execute_process(
  COMMAND "${LUPDATE}" -silent -locations none -source-language zh_CN -target-language en "${SRC}" -ts "${WORK}/${name}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -DTS=${WORK}/${name} -P "${CHECK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "texts in ${SRC} have no English in ${TS}: run the podium_update_translations target and translate them")
endif()
# Texts gone from the sources are kept by lupdate as vanished: the file
# should not carry them.
file(READ "${WORK}/${name}" updated)
string(REGEX MATCHALL "type=\"(vanished|obsolete)\"" gone "${updated}")
list(LENGTH gone count)
if(count GREATER 0)
  message(FATAL_ERROR "${TS} holds ${count} texts the sources no longer have")
endif()
