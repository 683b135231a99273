# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Run by an install, after its rules: writes GREETING_INSTALL_RECORD, which
# says where this install wrote and what, for cmake/Uninstall.cmake. A record
# is a line for each of the DESTDIR (empty where there is none) and the
# prefix, then a line for each file written, with its SHA-256 as written, so
# that the uninstall can tell a file that has changed since. The files are
# those that CMake lists for its install manifest, named without DESTDIR.

set(record "destdir $ENV{DESTDIR}\nprefix ${CMAKE_INSTALL_PREFIX}\n")
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    file(SHA256 "$ENV{DESTDIR}${file}" sha256)
    string(APPEND record "file ${sha256} ${file}\n")
endforeach()
file(WRITE "${GREETING_INSTALL_RECORD}.new" "${record}")
file(RENAME "${GREETING_INSTALL_RECORD}.new" "${GREETING_INSTALL_RECORD}")
