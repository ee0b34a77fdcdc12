# Compiles what a Windows build of the platform layer compiles, with the
# MinGW cross compiler against the system's Qt headers, as far as syntax and
# types go (nothing links: there is no Qt for Windows here). Qt's headers
# warn about dllimport under MinGW, so warnings are off.
#   cmake -DCXX=<compiler or empty> -DQT_INCLUDE=<dir> -DSRC=<src dir>
#         -DSOURCES=<list> -P windows_syntax_check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CXX)
  # CTest's SKIP_REGULAR_EXPRESSION turns this into a skipped test.
  message("SKIPPED: no MinGW-w64 cross compiler (x86_64-w64-mingw32-g++); install g++-mingw-w64-x86-64")
  return()
endif()
set(failed "")
foreach(source ${SOURCES})
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -w -DUNICODE -D_UNICODE
            -I${SRC} -I${QT_INCLUDE} -I${QT_INCLUDE}/QtCore -I${QT_INCLUDE}/QtGui
            -I${QT_INCLUDE}/QtWidgets -I${QT_INCLUDE}/QtMultimedia ${source}
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
  if(result)
    string(APPEND failed "\n${source}:\n${errors}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "Windows sources do not compile:${failed}")
endif()
list(LENGTH SOURCES count)
message("${count} Windows sources compile")
