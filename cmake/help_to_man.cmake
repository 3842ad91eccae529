# Writes a manual page (section 1, gzip-compressed as Debian wants it) from a program's --help:
#   cmake -DPROGRAM=<path> -DNAME=<name> -DVERSION=<x.y.z> -DOUTPUT=<file.1.gz> -DGZIP=<gzip> -P help_to_man.cmake
# The usage line becomes the synopsis, the first paragraph after it the name line, the rest the
# description.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME} --help failed (${result})")
endif()

# roff: a backslash is written \e, a line starting with . or ' is protected with \&.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "${help}")
string(REGEX MATCH "^usage: [^\n]*" usage "${help}")
string(REGEX REPLACE "^usage: " "" synopsis "${usage}")
string(LENGTH "${usage}" usage_length)
string(SUBSTRING "${help}" ${usage_length} -1 rest)
string(STRIP "${rest}" rest)
# The name line: the first paragraph of the description, on one line, without its full stop.
string(FIND "${rest}" "\n\n" paragraph_end)
string(SUBSTRING "${rest}" 0 ${paragraph_end} summary)
string(REPLACE "\n" " " summary "${summary}")
string(REGEX REPLACE "\\.$" "" summary "${summary}")

file(WRITE ${OUTPUT}.tmp
".TH ${NAME} 1 \"\" \"lorvik ${VERSION}\" \"Lorvik\"
.SH NAME
${NAME} \\- ${summary}
.SH SYNOPSIS
.nf
${synopsis}
.fi
.SH DESCRIPTION
.nf
${rest}
.fi
.SH SEE ALSO
The user's guide, share/lorvik/USER.md of the installation.
")
execute_process(COMMAND ${GZIP} -9 -n -c ${OUTPUT}.tmp OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
file(REMOVE ${OUTPUT}.tmp)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${OUTPUT}")
endif()
