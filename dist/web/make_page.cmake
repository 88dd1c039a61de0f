# SPDX-License-Identifier: MIT
# Makes one form of the page from its template, at build time, once the program is compiled:
#   cmake -DTEMPLATE=page.html -DFORM=file|folder -DPROGRAM=<js> -DICON=<svg> -DOUTPUT=<html> -P
# "file" puts the program itself and the icon into the page, which then opens from disk with no
# server; "folder" loads them beside the page, with the manifest and the service worker.
file(READ ${TEMPLATE} page)
if(FORM STREQUAL "file")
    file(READ ${PROGRAM} program)
    string(TOLOWER "${program}" lower)
    string(FIND "${lower}" "</script" closing)
    if(NOT closing EQUAL -1)
        message(FATAL_ERROR "${PROGRAM} holds </script and cannot go into the page as it is")
    endif()
    # The icon as a data address: only % and # mean something else there.
    file(READ ${ICON} icon)
    string(REPLACE "%" "%25" icon "${icon}")
    string(REPLACE "#" "%23" icon "${icon}")
    string(REPLACE "\"" "'" icon "${icon}")
    string(REGEX REPLACE "\n *" "" icon "${icon}")
    set(links "<link rel=\"icon\" type=\"image/svg+xml\" href=\"data:image/svg+xml,${icon}\">")
else()
    get_filename_component(program_name ${PROGRAM} NAME)
    string(REGEX REPLACE "\\.js$" ".wasm" wasm_name ${program_name})
    # The program and its WebAssembly are fetched while the page is still being read.
    set(links "<link rel=\"preload\" href=\"${program_name}\" as=\"script\">
<link rel=\"preload\" href=\"${wasm_name}\" as=\"fetch\" type=\"application/wasm\" crossorigin>
<link rel=\"icon\" type=\"image/svg+xml\" href=\"icon.svg\">
<link rel=\"manifest\" href=\"manifest.webmanifest\">")
    set(program "  var program = document.createElement(\"script\");
  program.src = \"${program_name}\";
  document.body.appendChild(program);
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
string(REPLACE "<!--LINKS-->" "${links}" page "${page}")
string(REPLACE "/*PROGRAM*/" "${program}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
