# SPDX-License-Identifier: MIT
# Makes one form of the page from its template, at build time, once the program is compiled:
#   cmake -DTEMPLATE=page.html -DFORM=file|folder -DPROGRAM=<js> -DICON=<svg> -DOUTPUT=<html> -P
# Both forms hold the program: its script, and its WebAssembly (the .wasm beside the .js) in
# base64, so that it starts as soon as the page is read, with nothing more to fetch. "file" puts
# the icon into the page as well, which then opens from disk with no server; "folder" links the
# icon and the manifest beside it, and registers the service worker.
file(READ ${PROGRAM} program)
string(TOLOWER "${program}" lower)
string(FIND "${lower}" "</script" closing)
if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} holds </script and cannot go into the page as it is")
endif()
string(REGEX REPLACE "\\.js$" ".wasm" wasm ${PROGRAM})
execute_process(COMMAND base64 --wrap=0 ${wasm} OUTPUT_VARIABLE wasm_base64
                COMMAND_ERROR_IS_FATAL ANY)

if(FORM STREQUAL "file")
    # The icon as a data address: only % and # mean something else there.
    file(READ ${ICON} icon)
    string(REPLACE "%" "%25" icon "${icon}")
    string(REPLACE "#" "%23" icon "${icon}")
    string(REPLACE "\"" "'" icon "${icon}")
    string(REGEX REPLACE "\n *" "" icon "${icon}")
    set(links "<link rel=\"icon\" type=\"image/svg+xml\" href=\"data:image/svg+xml,${icon}\">")
else()
    set(links "<link rel=\"icon\" type=\"image/svg+xml\" href=\"icon.svg\">
<link rel=\"manifest\" href=\"manifest.webmanifest\">")
    string(APPEND program "
  // Once installed, the page opens offline from the worker's copy; a new version's worker takes
  // over on the next visit, and the page reloads into it.
  if (\"serviceWorker\" in navigator) {
    var updating = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener(\"controllerchange\", function () {
      if (updating)
        location.reload();
    });
    navigator.serviceWorker.register(\"service-worker.js\", { updateViaCache: \"none\" });
  }")
endif()
file(READ ${TEMPLATE} page)
string(REPLACE "<!--LINKS-->" "${links}" page "${page}")
string(REPLACE "/*WASM*/" "${wasm_base64}" page "${page}")
string(REPLACE "/*PROGRAM*/" "${program}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
