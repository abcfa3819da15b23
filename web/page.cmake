# Makes the page: the HTML of TEMPLATE with each of SCRIPTS (a list of
# files) inside a <script> of its own, in order, where the template says
# <!-- scripts -->; written to OUTPUT.
#   cmake -DTEMPLATE=page.html -DSCRIPTS="a.js;b.js" -DOUTPUT=viruvu.html -P page.cmake
file(READ ${TEMPLATE} page)
set(scripts "")
foreach(script IN LISTS SCRIPTS)
  file(READ ${script} text)
  # The browser would end the script at the first "</script", wherever it
  # stands.
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "viruvu: ${script} holds </script and cannot be put inside the page")
  endif()
  string(APPEND scripts "<script>\n${text}\n</script>\n")
endforeach()
string(REPLACE "<!-- scripts -->\n" "${scripts}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
