# elnuv_translation_table(<output.cpp> <file.ts>...): the translations' texts
# as a C++ table (see ts_table.py), made again whenever a .ts file changes.
include(${CMAKE_CURRENT_LIST_DIR}/PythonOutput.cmake)
set(ELNUV_TS_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ts_table.py)

function(elnuv_translation_table output)
    elnuv_python_output(${output} ${ELNUV_TS_TABLE_SCRIPT} "Writing the translations' table"
        ${ARGN})
endfunction()
