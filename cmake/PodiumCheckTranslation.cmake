# cmake -DTS=<file.ts> -P PodiumCheckTranslation.cmake
# Fails, naming the texts, when a translation file still has entries without
# their translation: lrelease would quietly leave those texts untranslated.
file(READ "${TS}" ts)
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*<translation type=\"unfinished\"" unfinished "${ts}")
string(REGEX MATCHALL "<translation>[ \t\n]*</translation>|<translation/>" empty "${ts}")
list(LENGTH unfinished count)
list(LENGTH empty emptyCount)
if(count GREATER 0 OR emptyCount GREATER 0)
  set(names "")
  foreach(entry ${unfinished})
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" text "${entry}")
    string(APPEND names "\n  ${text}")
  endforeach()
  message(FATAL_ERROR "${TS}: ${count} unfinished and ${emptyCount} empty translations:${names}")
endif()
