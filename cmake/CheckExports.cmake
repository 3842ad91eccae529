# Fails unless a shared library's dynamic symbol table defines exactly the expected exports.
#
#   cmake -DNM=<nm> -DLIBRARY=<library file> -DEXPORTS=<name,name,...> -P CheckExports.cmake
#
# The export list is comma-separated so that it passes through add_test as one argument.
foreach(required NM LIBRARY EXPORTS)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "CheckExports.cmake needs -D${required}=...")
  endif()
endforeach()
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names "")
foreach(line ${lines})
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
string(REPLACE "," ";" expected "${EXPORTS}")
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported symbols of ${LIBRARY}: ${names}\nexpected: ${expected}")
endif()
