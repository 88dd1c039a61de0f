# SPDX-License-Identifier: MIT
# Packs a folder into a .tar.gz that is the same bit for bit wherever and whenever it is made:
#   cmake -DFOLDER=<dir> -DTOP=<its name in the archive> -DOUTPUT=<.tar.gz> -P make_archive.cmake
# Its entries go in order of name, dated SOURCE_DATE_EPOCH (which must be set), owned by root with
# fixed permissions, so nothing of the build machine (its clock, its users, its umask) reaches
# them; gzip leaves out the name and time of what it compresses.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "Set SOURCE_DATE_EPOCH to the date the files should carry "
                        "(scripts/release sets it to the last commit's)")
endif()
cmake_path(GET FOLDER PARENT_PATH parent)
cmake_path(GET FOLDER FILENAME name)
execute_process(
    COMMAND tar --create --directory=${parent} --format=gnu --sort=name
            --mtime=@$ENV{SOURCE_DATE_EPOCH} --owner=0 --group=0 --numeric-owner
            --mode=u=rwX,go=rX --transform=s|^${name}|${TOP}| ${name}
    COMMAND gzip -9n
    OUTPUT_FILE ${OUTPUT}
    COMMAND_ERROR_IS_FATAL ANY)
