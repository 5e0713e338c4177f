# elnuv_ui_design(<output.h> <file.ui>): a window's design (its client size
# and each widget's place) as a C++ header (see ui_design.py), made again
# whenever the .ui file changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ELNUV_UI_DESIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ui_design.py)

function(elnuv_ui_design output ui)
    add_custom_command(OUTPUT ${output}
        COMMAND Python3::Interpreter ${ELNUV_UI_DESIGN_SCRIPT} ${output} ${ui}
        DEPENDS ${ELNUV_UI_DESIGN_SCRIPT} ${ui}
        COMMENT "Writing the design of ${ui}"
        VERBATIM)
endfunction()
