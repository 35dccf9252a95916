# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian package's changelog from CHANGELOG.md: every "## VERSION - YYYY-MM-DD"
# heading becomes an entry, its "- " items the entry's "  * " lines.
#
#   cmake -DCHANGELOG=CHANGELOG.md -DOUTPUT=changelog -DPACKAGE=vurodor \
#         -DMAINTAINER="Name <address>" -P DebianChangelog.cmake
foreach(variable CHANGELOG OUTPUT PACKAGE MAINTAINER)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DebianChangelog.cmake needs -D${variable}=...")
    endif()
endforeach()

# The day of the week of a date, as Debian's changelog trailer names it.
function(weekday_of year month day result)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR n "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(names Sun Mon Tue Wed Thu Fri Sat)
    list(GET names ${n} name)
    set(${result} ${name} PARENT_SCOPE)
endfunction()

function(trailer_of date result)
    if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "CHANGELOG.md: \"${date}\" is not a date YYYY-MM-DD")
    endif()
    set(year ${CMAKE_MATCH_1})
    math(EXPR month "1${CMAKE_MATCH_2} - 100")
    math(EXPR day "1${CMAKE_MATCH_3} - 100")
    weekday_of(${year} ${month} ${day} weekday)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR index "${month} - 1")
    list(GET months ${index} month_name)
    set(${result}
        " -- ${MAINTAINER}  ${weekday}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000"
        PARENT_SCOPE)
endfunction()

# Lines are taken one by one; ";" and brackets would split or join CMake list items, so they
# travel as place-holders until the text is written.
file(READ "${CHANGELOG}" text)
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REPLACE "[" "@OPEN@" text "${text}")
string(REPLACE "]" "@CLOSE@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(out "")
set(trailer "")
foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) - (.+)$")
        if(trailer)
            string(APPEND out "\n${trailer}\n\n")
        endif()
        trailer_of("${CMAKE_MATCH_2}" trailer)
        string(APPEND out "${PACKAGE} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
    elseif(NOT trailer)
        # The introduction above the first version.
    elseif(line MATCHES "^- (.*)$")
        string(APPEND out "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  +(.*)$")
        string(APPEND out "    ${CMAKE_MATCH_1}\n")
    elseif(NOT line STREQUAL "")
        message(FATAL_ERROR "CHANGELOG.md: cannot place the line \"${line}\"")
    endif()
endforeach()
if(NOT trailer)
    message(FATAL_ERROR "CHANGELOG.md holds no version heading \"## VERSION - YYYY-MM-DD\"")
endif()
string(APPEND out "\n${trailer}\n")
string(REPLACE "@SEMICOLON@" ";" out "${out}")
string(REPLACE "@OPEN@" "[" out "${out}")
string(REPLACE "@CLOSE@" "]" out "${out}")

file(WRITE "${OUTPUT}" "${out}")
