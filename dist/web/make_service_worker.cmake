# SPDX-License-Identifier: MIT
# Writes the service worker for the folder's files, its cache named after the program's version
# and the hash of their contents:
#   cmake -DTEMPLATE=service-worker.js.in -DFOLDER=<dir> -DFILES=<a;b;...> -DPROJECT_NAME=<name>
#         -DPROJECT_VERSION=<version> -DOUTPUT=<js> -P make_service_worker.cmake
set(contents "")
set(CACHE_FILES "\"./\"")
foreach(name ${FILES})
    file(SHA256 ${FOLDER}/${name} hash)
    string(APPEND contents "${name} ${hash}\n")
    string(APPEND CACHE_FILES ", \"${name}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 CACHE_VERSION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
