# The interface's languages besides English, which is the source language of
# every message. Adding one takes a file el-nuvareth_<code>.ts in this folder
# and its code in this list; both faces' builds read it.
set(ELNUV_LANGUAGES ar)

set(ELNUV_TRANSLATION_FILES)
foreach(language IN LISTS ELNUV_LANGUAGES)
    list(APPEND ELNUV_TRANSLATION_FILES "${CMAKE_CURRENT_LIST_DIR}/el-nuvareth_${language}.ts")
endforeach()
