# The shell and the windows build on one another in one order, each on the library:
# app <- windows/notes <- windows/calc <- windows/start. The notes pages need the shell
# alone; the calculation windows open notes pages; the start windows open both. A file
# may include the headers of its own folder, of the folders below it and of eos/, never
# those above, so no include runs upward and none closes a circle. app/main.cpp, the
# program's entry, stands above them all: it gives the start window to the start-up.
# The windows take from the library what they use, never its umbrella eos/EOS.h, and a window's
# header names the library's records only by declaration, so that a change to one procedure
# rebuilds the windows that call it and none else.
# Run as: cmake -DSOURCE_DIR=<source> -P IncludeOrder.cmake
set(allowed_app app eos)
set(allowed_windows/notes app windows/notes eos)
set(allowed_windows/calc app windows/notes windows/calc eos)
set(allowed_windows/start app windows/notes windows/calc windows/start eos)
set(allowed_main app windows/notes windows/calc windows/start eos)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
     ${SOURCE_DIR}/windows/*.h ${SOURCE_DIR}/windows/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  if(file STREQUAL "app/main.cpp")
    set(folder main)
  elseif(file MATCHES "^(windows/[^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  else()
    set(folder app)
  endif()
  if(NOT DEFINED allowed_${folder})
    list(APPEND faults "${file}: the folder ${folder} has no place in the order")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(header MATCHES "^(windows/[^/]+)/")
      set(target ${CMAKE_MATCH_1})
    elseif(header MATCHES "^([^/]+)/")
      set(target ${CMAKE_MATCH_1})
    else()
      set(target "no folder")
    endif()
    list(FIND allowed_${folder} "${target}" found)
    if(found EQUAL -1)
      list(APPEND faults "${file} (${folder}) includes ${header}")
    elseif(header STREQUAL "eos/EOS.h")
      list(APPEND faults "${file} includes the library's umbrella header eos/EOS.h")
    elseif(file MATCHES "^windows/.*\\.h$" AND header MATCHES "^eos/procedures/")
      list(APPEND faults "${file}, a window's header, includes the procedure header ${header}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that run against the order of the shell and the windows:\n  ${text}")
endif()
