# SPDX-License-Identifier: GPL-3.0-or-later
# Compresses INPUT into OUTPUT as Debian wants documentation and manual pages: the strongest
# compression, and no name or time stamp, so that the same text always gives the same bytes.
#
#   cmake -DINPUT=zuvtool.1 -DOUTPUT=zuvtool.1.gz -P Gzip.cmake
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND "${GZIP}" -9nc "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "gzip failed on ${INPUT}")
endif()
