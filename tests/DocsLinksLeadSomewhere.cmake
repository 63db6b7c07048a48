# Every link of the front page, the contributors' page and the developers' pages leads to a file
# or folder of the checkout: a moved page leaves no dead link behind.
# cmake -DSOURCE_DIR=... -P DocsLinksLeadSomewhere.cmake
file(GLOB pages ${SOURCE_DIR}/README.md ${SOURCE_DIR}/CONTRIBUTING.md ${SOURCE_DIR}/docs/*.md)
set(dead)
foreach(page ${pages})
  get_filename_component(dir ${page} DIRECTORY)
  file(READ ${page} text)
  # ](target) and ](target#anchor); addresses with a scheme and bare anchors are not files.
  # Each "](" is marked first; square brackets would keep a CMake list from splitting.
  string(REPLACE "](" "@LINK@" text "${text}")
  string(REPLACE "[" "" text "${text}")
  string(REPLACE "]" "" text "${text}")
  string(REGEX MATCHALL "@LINK@[^)#; \n]+" links "${text}")
  foreach(link ${links})
    string(SUBSTRING "${link}" 6 -1 target)
    if(target MATCHES "^[a-z]+:")
      continue()
    endif()
    if(NOT EXISTS ${dir}/${target})
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${page})
      list(APPEND dead "${rel}: ${target}")
    endif()
  endforeach()
endforeach()
if(dead)
  list(JOIN dead "\n  " shown)
  message(FATAL_ERROR "links that lead nowhere:\n  ${shown}")
endif()
