# elnuv_translation_table(<output.cpp> <file.ts>...): the translations' texts
# as a C++ table (see ts_table.py), made again whenever a .ts file changes.
include(${CMAKE_CURRENT_LIST_DIR}/PythonOutput.cmake)
set(ELNUV_TS_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ts_table.py)

function(elnuv_translation_table output)
    elnuv_python_output(${output} ${ELNUV_TS_TABLE_SCRIPT} "Writing the translations' table"
        ${ARGN})
endfunction()

# elnuv_translate_packaging(<desktop|metainfo|nsis> [<input>] <output>): the
# file with the translations' texts for it put in (see ts_packaging.py), made
# now and again whenever CMake runs after a .ts file changed.
set(ELNUV_TS_PACKAGING_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ts_packaging.py)

function(elnuv_translate_packaging kind)
    include(${PROJECT_SOURCE_DIR}/translations/languages.cmake)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${ELNUV_TS_PACKAGING_SCRIPT} ${ELNUV_TRANSLATION_FILES} ${ARGN})
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${ELNUV_TS_PACKAGING_SCRIPT} ${kind} ${ARGN}
            ${ELNUV_TRANSLATION_FILES}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "ts_packaging.py ${kind} ${ARGN} failed")
    endif()
endfunction()
