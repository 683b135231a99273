# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Included by the MinGW toolchain after each project(): see there.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
