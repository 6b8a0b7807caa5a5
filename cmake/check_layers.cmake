# Fails when a file of the user interface includes a header of a layer above its own, or a
# unit without a user interface includes one of the user interface. Run with
#   cmake -DAPP_DIR=<repository>/app -P check_layers.cmake
# The layers of the user interface, lowest first: each may include its own and those below,
# and every unit without a user interface.
cmake_minimum_required(VERSION 3.25)
set(ui_layers theme platform widgets main screens)
set(core_units models store templates demo app_state calc export report_pdf)

if(NOT APP_DIR)
    message(FATAL_ERROR "APP_DIR is not set")
endif()

set(faults "")
function(check_folder folder allowed)
    file(GLOB_RECURSE sources "${APP_DIR}/${folder}/*.h" "${APP_DIR}/${folder}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${source}" includes REGEX "^#include \"[a-z_]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
            if(NOT target IN_LIST allowed AND (target IN_LIST ui_layers OR target IN_LIST core_units))
                file(RELATIVE_PATH shown "${APP_DIR}" "${source}")
                list(APPEND faults "${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

foreach(unit ${core_units})
    check_folder(${unit} "${core_units}")
endforeach()
set(below "${core_units}")
foreach(layer ${ui_layers})
    list(APPEND below ${layer})
    check_folder(${layer} "${below}")
endforeach()

if(faults)
    list(JOIN faults "\n  " shown)
    message(FATAL_ERROR "Includes that run up a layer:\n  ${shown}")
endif()
