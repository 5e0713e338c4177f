# elnuv_translation_table(<output.cpp> <file.ts>...): the translations' texts
# as a C++ table (see ts_table.py), made again whenever a .ts file changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ELNUV_TS_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ts_table.py)

function(elnuv_translation_table output)
    add_custom_command(OUTPUT ${output}
        COMMAND Python3::Interpreter ${ELNUV_TS_TABLE_SCRIPT} ${output} ${ARGN}
        DEPENDS ${ELNUV_TS_TABLE_SCRIPT} ${ARGN}
        COMMENT "Writing the translations' table"
        VERBATIM)
endfunction()
