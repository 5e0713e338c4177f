# elnuv_ui_design(<output.h> <file.ui>): a window's design (its client size
# and each widget's place) as a C++ header (see ui_design.py), made again
# whenever the .ui file changes.
include(${CMAKE_CURRENT_LIST_DIR}/PythonOutput.cmake)
set(ELNUV_UI_DESIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ui_design.py)

function(elnuv_ui_design output ui)
    elnuv_python_output(${output} ${ELNUV_UI_DESIGN_SCRIPT} "Writing the design of ${ui}" ${ui})
endfunction()
