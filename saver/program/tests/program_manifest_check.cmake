# The built program carries exactly one application manifest, resource type
# 24 id 1, read back out of the file itself (so it serves the 32-bit build,
# which cannot run here): it is the program's manifest, runs the program as
# the user who starts it and asks Windows for nothing else.
#   cmake -DPROGRAM=<.scr> -DWINDRES=<windres> -DEXPECTED=<.manifest> -P program_manifest_check.cmake
execute_process(COMMAND ${WINDRES} -J coff -O rc -i ${PROGRAM}
                OUTPUT_VARIABLE rc ERROR_VARIABLE err RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "windres cannot read the resources of ${PROGRAM}: ${err}")
endif()

# windres writes each resource as "<name> <type> /* ... */", BEGIN, its data
# as quoted lines, END.
string(REGEX MATCHALL "\n[^ \n]+ 24 /\\* RT_MANIFEST \\*/" manifests "${rc}")
list(LENGTH manifests count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${PROGRAM}: ${count} manifest resources (type 24), one expected")
endif()
if(NOT rc MATCHES "\n1 24 /\\* RT_MANIFEST \\*/\nBEGIN\n(.*)\nEND")
  message(FATAL_ERROR "${PROGRAM}: the manifest is not resource id 1")
endif()
string(REGEX REPLACE "\nEND.*" "" quoted "${CMAKE_MATCH_1}")
# The quoted lines back to text: "" is a quote, \n a line end.
string(REGEX REPLACE "(^|\n) *\"" "\\1" text "${quoted}")
string(REGEX REPLACE "\"(\n|$)" "\\1" text "${text}")
string(REPLACE "\n" "" text "${text}")
string(REPLACE "\"\"" "\"" text "${text}")
string(REPLACE "\\n" "\n" text "${text}")
message(STATUS "The manifest of ${PROGRAM}:\n${text}")

file(READ ${EXPECTED} expected)
if(NOT text STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM}: the manifest differs from ${EXPECTED}")
endif()
foreach(needed "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"
               "<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">"
               "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>")
  string(FIND "${text}" "${needed}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${PROGRAM}: the manifest lacks ${needed}")
  endif()
endforeach()
# No common-controls dependency and no supported-OS entries: the look and
# the Windows version the program reads stay as they are.
foreach(unwanted "dependency" "compatibility" "supportedOS" "Common-Controls" "dpiAware")
  string(FIND "${text}" "${unwanted}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "${PROGRAM}: the manifest holds ${unwanted}")
  endif()
endforeach()
