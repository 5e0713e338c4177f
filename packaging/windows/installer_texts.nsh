; The installer's own texts in each language it offers (NSIS's own pages come
; translated with NSIS). Read as UTF-8.
LangString StartNow ${LANG_ENGLISH} "Start ${APP_NAME} now"
LangString StartNow ${LANG_ARABIC} "تشغيل ${APP_NAME} الآن"
