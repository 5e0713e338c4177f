# The interface's languages besides English, which is the source language of
# every message. Adding one takes a file el-nuvareth_<code>.ts in this folder
# and its code in this list; both faces' builds, the menu entry, the metainfo
# and the Windows installer read it.
set(ELNUV_LANGUAGES ar bn fa fr id ms tr ur)

set(ELNUV_TRANSLATION_FILES)
foreach(language IN LISTS ELNUV_LANGUAGES)
    list(APPEND ELNUV_TRANSLATION_FILES "${CMAKE_CURRENT_LIST_DIR}/el-nuvareth_${language}.ts")
endforeach()
# English's own plural forms ("1 minute", "2 minutes"): its file holds only
# the messages that count, and is used wherever no other language is.
list(APPEND ELNUV_TRANSLATION_FILES "${CMAKE_CURRENT_LIST_DIR}/el-nuvareth_en.ts")
