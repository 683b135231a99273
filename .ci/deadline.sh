# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The one way that CI's shell scripts run a command under a deadline, sourced
# by .ci/run and by .ci/compilers/check (a copy, in the compilers stage's
# chroots).

# Runs the command after the seconds given, and kills it if it is still
# running then, and for good ten seconds later; it ends as the command ends,
# or with 124 where it was killed.
with_deadline() {
    local seconds=$1
    shift
    timeout --kill-after=10 "$seconds" "$@"
}
