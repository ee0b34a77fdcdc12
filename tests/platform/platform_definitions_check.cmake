# Whether one desktop's build of the platform layer defines everything its
# headers promise. A function declared for every desktop but defined for one
# only links there and fails to link on the other, and on Windows nothing here
# links at all (there is no Qt for Windows), so without this check the gap
# would first show on a Windows build machine.
#
# For Windows the check compiles what a Windows build compiles from the folder
# (the shared files and *_win.cpp, and moc's code for the headers with
# Q_OBJECT) with the MinGW cross compiler into objects, against the system's
# Qt headers; Qt's headers warn about dllimport under MinGW, so warnings are
# off there. For Linux it reads the objects of the real build. Then, from the
# symbol tables (nm, demangled), two rules:
#
# - What the objects need and no object defines, among Podium's own symbols:
#   those in namespace platform (every platform header declares into it, and
#   the layer sits below the others, so anything else an object needs belongs
#   to Qt, the C++ runtime or the system). This compares whole signatures, so
#   a definition whose parameters drifted from its header is caught too.
# - Every function a header in platform/ declares outside an inline body,
#   found by name in the headers themselves: some object must define a
#   function of that qualified name. This catches functions only the rest of
#   the program calls, which no object of this folder needs.
#
# A header for one desktop only (one that the other desktop's files never
# include, like a particular speech engine's) says so in a line of its own:
#   // Only on Linux: <why>        or        // Only on Windows: <why>
# and is left out of the other desktop's check (also from moc there).
#
#   cmake -DSYSTEM=<Windows|Linux> -DSRC=<dir holding platform/> -DNM=<nm>
#         [-DCXX=<compiler> -DQT_INCLUDE=<dir> -DMOC=<moc> -DNINJA=<ninja>
#          -DWORK=<dir for objects> -DSOURCES=<list>]   compile, or
#         [-DOBJECTS=<list>]                             read built objects
#         -P platform_definitions_check.cmake
cmake_minimum_required(VERSION 3.25)

# CTest's SKIP_REGULAR_EXPRESSION turns these into a skipped test.
if(DEFINED CXX AND NOT CXX)
  message("SKIPPED: no MinGW-w64 cross compiler (x86_64-w64-mingw32-g++); install g++-mingw-w64-x86-64")
  return()
endif()
if(DEFINED NINJA AND NOT NINJA)
  message("SKIPPED: no ninja to compile with; install ninja-build")
  return()
endif()

# The headers that hold for this desktop.
file(GLOB headers ${SRC}/platform/*.h)
set(own_headers "")
foreach(header ${headers})
  file(STRINGS ${header} only REGEX "^// Only on (Linux|Windows):")
  if(only AND NOT only MATCHES "^// Only on ${SYSTEM}:")
    continue()
  endif()
  list(APPEND own_headers ${header})
endforeach()

# The functions one header declares, as "<qualified name>|<header>": a small
# reading of declarations as clang-format leaves them, enough for headers that
# hold namespaces, classes and plain declarations. Bodies (inline functions,
# enums, initializers) are skipped whole; what is declared = default, = delete
# or = 0, inline, constexpr, a template or a friend needs no definition from a
# desktop's file.
function(platform_declared_functions header out)
  file(READ ${header} text)
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\\1" text "${text}")
  string(REGEX REPLACE "\\[\\[[^]]*\\]\\]" " " text "${text}")
  string(REGEX REPLACE "[][]" " " text "${text}")
  # Semicolons would split CMake's lists.
  string(ASCII 1 semi)
  string(REPLACE ";" "${semi}" text "${text}")
  string(REGEX MATCHALL "[{}${semi}]|[^{}${semi}]+" tokens "${text}")
  get_filename_component(name ${header} NAME)

  set(found "")
  set(scopes "") # "ns:<name>", "class:<name>" or "body" per open brace
  set(statement "")
  set(inner 0) # braces inside a statement's parentheses (a default argument)
  foreach(token IN LISTS tokens)
    list(LENGTH scopes depth)
    set(top "")
    if(depth)
      list(GET scopes -1 top)
    endif()
    if(top STREQUAL "body")
      if(token STREQUAL "{")
        list(APPEND scopes body)
      elseif(token STREQUAL "}")
        list(POP_BACK scopes)
      endif()
      continue()
    endif()
    string(REGEX MATCHALL "\\(" opened "${statement}")
    string(REGEX MATCHALL "\\)" closed "${statement}")
    list(LENGTH opened opened)
    list(LENGTH closed closed)
    if(token STREQUAL "{")
      if(opened GREATER closed OR inner GREATER 0)
        math(EXPR inner "${inner} + 1")
        string(APPEND statement "{")
      elseif(statement MATCHES "(^|[^A-Za-z0-9_])namespace[ \t\n]+([A-Za-z0-9_:]+)[ \t\n]*$")
        list(APPEND scopes "ns:${CMAKE_MATCH_2}")
        set(statement "")
      elseif(statement MATCHES "extern[ \t\n]*\"C\\+*\"[ \t\n]*$")
        list(APPEND scopes "ns:")
        set(statement "")
      elseif(NOT statement MATCHES "(^|[^A-Za-z0-9_])enum[ \t\n]"
             AND statement MATCHES "(^|[^A-Za-z0-9_])(class|struct|union)[ \t\n]+([A-Za-z_][A-Za-z0-9_]*)[^(]*$")
        list(APPEND scopes "class:${CMAKE_MATCH_3}")
        set(statement "")
      else()
        # A function's body, an enum, an initializer or an anonymous
        # namespace: nothing there needs a desktop's definition.
        list(APPEND scopes body)
        set(statement "")
      endif()
    elseif(token STREQUAL "}")
      if(inner GREATER 0)
        math(EXPR inner "${inner} - 1")
        string(APPEND statement "}")
      else()
        list(POP_BACK scopes)
        set(statement "")
      endif()
    elseif(NOT token STREQUAL semi)
      string(APPEND statement "${token}")
    elseif(inner GREATER 0)
      string(APPEND statement "${semi}")
    else()
      set(declaration "${statement}")
      set(statement "")
      # Qt's markers, then access specifiers, which open a statement.
      string(REGEX REPLACE "(^|[^A-Za-z0-9_])Q_[A-Z_]+[ \t\n]*(\\([^()]*\\))?" "\\1 " declaration "${declaration}")
      string(REGEX REPLACE "^[ \t\n]*((public|protected|private|signals|slots|Q_SIGNALS|Q_SLOTS)[ \t\n]*)+:" ""
             declaration "${declaration}")
      if(declaration MATCHES "^[ \t\n]*(using|typedef|friend|template|static_assert)[^A-Za-z0-9_]"
         OR declaration MATCHES "(^|[^A-Za-z0-9_])(inline|constexpr|consteval)[^A-Za-z0-9_]"
         OR declaration MATCHES "=[ \t\n]*(default|delete|0)[ \t\n]*$")
        continue()
      endif()
      # Template arguments can hold parentheses (std::function<void(int)>).
      set(previous "")
      while(NOT previous STREQUAL declaration)
        set(previous "${declaration}")
        string(REGEX REPLACE "<[^<>]*>" "" declaration "${declaration}")
      endwhile()
      # The name is the first one a parenthesis follows, unless an
      # initializer comes first (a variable made by a call).
      if(NOT declaration MATCHES "^([^(=]*[^A-Za-z0-9_~]|)(~?[A-Za-z_][A-Za-z0-9_]*|operator[ \t\n]*[^A-Za-z0-9_ \t\n(]+)[ \t\n]*\\(")
        continue()
      endif()
      string(REGEX REPLACE "[ \t\n]" "" function "${CMAKE_MATCH_2}")
      set(qualified "")
      foreach(scope IN LISTS scopes)
        string(REGEX MATCH "^[a-z]+:(.+)$" named "${scope}")
        if(named)
          string(APPEND qualified "${CMAKE_MATCH_1}::")
        endif()
      endforeach()
      list(APPEND found "${qualified}${function}|${name}")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The objects: compiled here, two at a time (each file parses the Qt and
# Windows headers afresh, which takes seconds), or the build's own.
if(CXX)
  set(flags -std=c++20 -w -DUNICODE -D_UNICODE -I${SRC} -I${QT_INCLUDE} -I${QT_INCLUDE}/QtCore -I${QT_INCLUDE}/QtGui
            -I${QT_INCLUDE}/QtWidgets -I${QT_INCLUDE}/QtMultimedia)
  list(JOIN flags " " flags)
  file(MAKE_DIRECTORY ${WORK})
  set(ninja "rule cxx\n  command = ${CXX} ${flags} -MD -MF $out.d -c $in -o $out\n  deps = gcc\n  depfile = $out.d\n")
  string(APPEND ninja "rule moc\n  command = ${MOC} -D_WIN32 -DWIN32 $in -o $out\n")
  set(OBJECTS "")
  foreach(header ${own_headers})
    file(STRINGS ${header} qobject REGEX "Q_OBJECT|Q_GADGET")
    if(qobject)
      get_filename_component(name ${header} NAME_WE)
      string(APPEND ninja "build moc_${name}.cpp: moc ${header}\n")
      string(APPEND ninja "build moc_${name}.o: cxx moc_${name}.cpp\n")
      list(APPEND OBJECTS ${WORK}/moc_${name}.o)
    endif()
  endforeach()
  foreach(source ${SOURCES})
    get_filename_component(name ${source} NAME)
    string(APPEND ninja "build ${name}.o: cxx ${source}\n")
    list(APPEND OBJECTS ${WORK}/${name}.o)
  endforeach()
  # Written only when it changes, so that ninja keeps what it compiled.
  file(CONFIGURE OUTPUT ${WORK}/build.ninja CONTENT "${ninja}" @ONLY)
  execute_process(
    COMMAND ${NINJA} -C ${WORK} -j2
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(result)
    message(NOTICE "${output}")
    message(FATAL_ERROR "${SYSTEM} sources of the platform layer do not compile")
  endif()
endif()
foreach(object ${OBJECTS})
  if(NOT EXISTS ${object})
    message(FATAL_ERROR "${object} is missing: build the platform libraries first")
  endif()
endforeach()

execute_process(
  COMMAND ${NM} -C ${OBJECTS}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE symbols
  ERROR_VARIABLE errors)
if(result)
  message(FATAL_ERROR "${NM} failed:\n${errors}")
endif()
# ABI tags are not part of what a declaration names.
string(REGEX REPLACE "\\[abi:[A-Za-z0-9_]+\\]" "" symbols "${symbols}")
string(REPLACE "\n" ";" lines "${symbols}")
set(defined "\n")
set(needed "")
list(LENGTH OBJECTS object_count)
if(object_count EQUAL 1)
  set(object ${OBJECTS})
endif()
foreach(line IN LISTS lines)
  if(line MATCHES "^(.*\\.(o|obj)):$")
    get_filename_component(object "${CMAKE_MATCH_1}" NAME)
  elseif(line MATCHES "^[ 0-9a-f]* ([A-Za-z?-]) (((vtable|typeinfo|typeinfo name|VTT) for )?platform::.*)$")
    set(symbol "${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_1 STREQUAL "U")
      list(APPEND needed "${symbol}|${object}")
    elseif(NOT CMAKE_MATCH_1 MATCHES "^[wv]$") # weak and undefined: not needed either
      string(APPEND defined "${symbol}\n")
    endif()
  endif()
endforeach()

set(missing "")
set(missing_names "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "\\|[^|]*$" "" symbol "${entry}")
  string(REGEX REPLACE "^.*\\|" "" object "${entry}")
  string(FIND "${defined}" "\n${symbol}\n" at)
  if(at EQUAL -1 AND NOT "${symbol}" IN_LIST missing_names)
    list(APPEND missing_names "${symbol}")
    list(APPEND missing "  ${symbol}, needed by ${object}")
  endif()
endforeach()
foreach(header ${own_headers})
  platform_declared_functions(${header} declared)
  foreach(entry IN LISTS declared)
    string(REGEX REPLACE "\\|.*$" "" function "${entry}")
    string(REGEX REPLACE "^.*\\|" "" header_name "${entry}")
    string(FIND "${defined}" "\n${function}(" at)
    if(at EQUAL -1)
      # Said once: by its full signature when an object needs it.
      set(listed FALSE)
      foreach(name IN LISTS missing_names)
        string(FIND "${name}" "${function}(" at)
        if(at EQUAL 0)
          set(listed TRUE)
        endif()
      endforeach()
      if(NOT listed)
        list(APPEND missing "  ${function}, declared in platform/${header_name}")
      endif()
    endif()
  endforeach()
endforeach()

if(missing)
  list(SORT missing)
  list(JOIN missing "\n" missing)
  # As written: an error's text would be reflowed.
  message(NOTICE "${SYSTEM} has no definition of:\n${missing}\n"
                 "Define each in a file of this desktop, or say in the header that it is not for ${SYSTEM}.")
  message(FATAL_ERROR "The platform layer does not link on ${SYSTEM}")
endif()
list(LENGTH OBJECTS count)
message("${count} ${SYSTEM} objects define every function the platform headers declare")
