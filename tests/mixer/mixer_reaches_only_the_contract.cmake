# SPDX-License-Identifier: MIT
# The build's include check (cmake/check_mixer_includes.cmake) passes mixer/ as it is, and
# refuses a copy of it with includes planted that reach a shared rule, by path and by name, and a
# backend's header, naming each.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P mixer_reaches_only_the_contract.cmake
set(check ${SOURCE_DIR}/cmake/check_mixer_includes.cmake)
set(contract ${SOURCE_DIR}/platform/contract)

function(run_check mixer result_var output_var)
    execute_process(COMMAND ${CMAKE_COMMAND} -DMIXER_DIR=${mixer} -DCONTRACT_DIR=${contract}
                            -P ${check}
                    RESULT_VARIABLE result ERROR_VARIABLE output)
    set(${result_var} ${result} PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

run_check(${SOURCE_DIR}/mixer result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "mixer/ as it is was refused:\n${output}")
endif()

set(planted ${WORK_DIR}/mixer)
file(REMOVE_RECURSE ${planted})
file(COPY ${SOURCE_DIR}/mixer/ DESTINATION ${planted})
file(APPEND ${planted}/channel.h "#include \"${SOURCE_DIR}/platform/shared/cover_runs.h\"\n")
file(APPEND ${planted}/compositing.cpp "#include \"tab_order.h\"\n")
file(APPEND ${planted}/mixer_window.cpp "#include \"../platform/qt/form_widget.h\"\n")
run_check(${planted} result output)
if(result EQUAL 0)
    message(FATAL_ERROR "a mixer/ that includes shared rules and a backend header passed")
endif()
foreach(expected "channel.h includes \"${SOURCE_DIR}/platform/shared/cover_runs.h\""
                 "compositing.cpp includes \"tab_order.h\""
                 "mixer_window.cpp includes \"../platform/qt/form_widget.h\"")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check did not name: ${expected}\nIt said:\n${output}")
    endif()
endforeach()
file(REMOVE_RECURSE ${planted})
message(STATUS "mixer/ passes; each planted include was refused by name")
