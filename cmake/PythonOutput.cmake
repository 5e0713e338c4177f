# elnuv_python_output(<output> <script> <comment> <input>...): <output> written
# by a Python script of the build from its inputs, again whenever the script
# or an input changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(elnuv_python_output output script comment)
    add_custom_command(OUTPUT ${output}
        COMMAND Python3::Interpreter ${script} ${output} ${ARGN}
        DEPENDS ${script} ${ARGN}
        COMMENT "${comment}"
        VERBATIM)
endfunction()
